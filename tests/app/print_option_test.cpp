// The logo print option: the value each choice sends, and the closing
// message for clean and failed results.
#include "emulator_process.h"
#include "tool_fixture.h"

class PrintOptionTest : public ConnectedToolTest {};

// The first item stops the logo; anything else, no choice included, prints it.
struct OptionChoice {
    const char* name;
    int item;  // -1: the operator typed a text instead of choosing
    const char* sent;
    const char* stateAfter;
};

class PrintOptionChoiceTest : public PrintOptionTest, public ::testing::WithParamInterface<OptionChoice> {};

TEST_P(PrintOptionChoiceTest, SendsTheValueOfTheChoice) {
    const OptionChoice c = GetParam();
    if (c.item >= 0)
        chooseItem(Form1->ComboBox1, c.item);
    else
        typeInto(Form1->ComboBox1, "Печатать");
    ASSERT_EQ(Form1->ComboBox1->ItemIndex(), c.item);
    click(Form1->Button4);
    EXPECT_EQ(LoggedData(printer, 43), std::vector<std::string>{c.sent});
    EXPECT_EQ(messageTexts(), QStringList{"Успешно!"});
    EXPECT_EQ(printer.state(), std::string("ok option=") + c.stateAfter + " rows=0");
    EXPECT_EQ(Form1->Pending, 0);
}

INSTANTIATE_TEST_SUITE_P(Choices, PrintOptionChoiceTest,
                         ::testing::Values(OptionChoice{"Forbid", 0, "L0", "0"}, OptionChoice{"Allow", 1, "L1", "1"},
                                           OptionChoice{"EmptyItem", 2, "L1", "1"},
                                           OptionChoice{"NoItem", -1, "L1", "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintOptionTest, AnErrorIsReportedThenACleanResultSucceeds) {
    ASSERT_TRUE(printer.control("fault status=S2:01"));  // paper out
    click(Form1->Button4);
    EXPECT_EQ(messageTexts(), QStringList({"Нет бумаги", "Ошибка выполнения команды"}));
    EXPECT_EQ(Form1->ErrorCount, 1);

    ASSERT_TRUE(printer.control("clear"));
    click(Form1->Button4);  // the count is cleared first, so the old error does not linger
    EXPECT_EQ(messageTexts(), QStringList({"Нет бумаги", "Ошибка выполнения команды", "Успешно!"}));
    EXPECT_EQ(Form1->ErrorCount, 0);
    EXPECT_EQ(LoggedData(printer, 43).size(), 2u);
}

TEST_F(PrintOptionTest, AnUntestedStatusBitStillSucceeds) {
    ASSERT_TRUE(printer.control("fault status=S1:08"));  // flag 0x00000080
    click(Form1->Button4);
    EXPECT_EQ(messageTexts(), QStringList{"Успешно!"});
    EXPECT_EQ(Form1->LastResult.Status, 0x00000080u);
}

TEST_F(PrintOptionTest, ANegativeAcknowledgementIsAnError) {
    ASSERT_TRUE(printer.control("fault nak"));
    click(Form1->Button4);
    EXPECT_EQ(messageTexts(), QStringList({"Ошибка приема команды", "Ошибка выполнения команды"}));
}

// With no port open the link refuses the command and no result comes back;
// the handler must not call that a success.
TEST_F(ToolTest, ACommandTheLinkRefusesIsNotASuccess) {
    Application->CreateForm(Form1);
    Form1->Button4Click(Form1->Button4);
    EXPECT_EQ(messageTexts(), QStringList{"Ошибка выполнения команды"});
}
