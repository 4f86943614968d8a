// PrinterResultsx: the first tested flag of the status word is reported,
// once, and counted; the record is kept and the command marked answered.
#include "tool_fixture.h"

namespace {

struct Reported {
    uint32_t status;
    const char* message;  // nullptr: nothing is shown, nothing counted
};

class ResultReportingTest : public ToolTest, public ::testing::WithParamInterface<Reported> {};

TEST_P(ResultReportingTest, ReportsTheFirstTestedFlagOnly) {
    const Reported expected = GetParam();
    Application->CreateForm(Form1);
    Form1->ErrorCount = 0;
    Form1->Pending = 1;
    RetData result{};
    result.Command = 115;
    result.Tag = 7;
    result.Status = expected.status;
    result.SentData = "5281,0,910F";
    result.StatusBytes[1] = 0x02;

    PrinterResultsx(result);

    EXPECT_EQ(Form1->Pending, 0);
    EXPECT_EQ(Form1->LastResult.Status, expected.status);
    EXPECT_EQ(Form1->LastResult.Command, 115);
    EXPECT_EQ(Form1->LastResult.Tag, 7);
    EXPECT_EQ(Form1->LastResult.SentData, result.SentData);  // the pointer, not a copy of the text
    EXPECT_EQ(Form1->LastResult.StatusBytes[1], 0x02);
    if (expected.message) {
        EXPECT_EQ(messageTexts(), QStringList{QString::fromUtf8(expected.message)});
        EXPECT_EQ(Form1->ErrorCount, 1);
    } else {
        EXPECT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));
        EXPECT_EQ(Form1->ErrorCount, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    StatusWords, ResultReportingTest,
    ::testing::Values(Reported{0x00000000, nullptr},
                      Reported{0x00000003, "Синтаксическая ошибка"},                   // two flags, one message
                      Reported{0x00110000, "В фиск. памяти мало места"},               // 0x00100000 comes first
                      Reported{0x00000140, "Обнуление ОЗУ"},                           // two bits, one text, once
                      Reported{0x00000201, "Синтаксическая ошибка"},                   // paper out goes unreported
                      Reported{0x04000000, "Таймаут"}, Reported{0x00000080, nullptr},  // never tested
                      Reported{0x80000000, nullptr}, Reported{0x00000200, "Нет бумаги"},
                      Reported{0x00002000, "Не модуля фиск. памяти"},
                      Reported{0x000F0000, "Ошибка записи в фиск. память"},
                      Reported{0x00080000, "Ошибка последнего Z-отчета"}, Reported{0x03000000, "Ошибка протокола"},
                      Reported{0x02000000, "Ошибка приема команды"}, Reported{0x18000000, "Общая ошибка"},
                      Reported{0x10000000, "Общая ошибка фиск. памяти"},
                      Reported{0xE0E0DC80, nullptr}),  // every untested flag together
    [](const auto& info) {
        return QStringLiteral("Status%1").arg(info.param.status, 8, 16, QLatin1Char('0')).toStdString();
    });

TEST_F(ToolTest, EveryReportedErrorIsCounted) {
    Application->CreateForm(Form1);
    RetData result{};
    result.Status = 0x00000020;
    PrinterResultsx(result);
    PrinterResultsx(result);
    EXPECT_EQ(Form1->ErrorCount, 2);
    EXPECT_EQ(Form1->Pending, -2);
    EXPECT_EQ(messageTexts(), QStringList({"Команда не разрешена", "Команда не разрешена"}));
}

}  // namespace
