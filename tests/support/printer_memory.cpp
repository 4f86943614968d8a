/*
 * Runs logo rows through the emulator's printer in memory, then writes its logo to a temporary PNG
 * and loads that as the result. NumberedRows puts plain pixel data into the form StoredAfterRows
 * takes.
 */
#include "printer_memory.h"

#include "logo_png.h"
#include "printer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

QImage StoredAfterRows(const std::vector<std::string>& rows) {
    const std::string password = "30";
    emulator::Printer printer(password);
    for (const std::string& row : rows) {
        const emulator::Printer::Outcome outcome = printer.Execute({0x20, emulator::CmdLogoRow, password + "," + row});
        // A refused row is reported and the later ones still run, so one test run shows every
        // refusal.
        if (outcome.verdict != emulator::Verdict::Ok) ADD_FAILURE() << "the printer refuses the row " << row;
    }
    QTemporaryDir folder;
    std::string error;
    const std::string png = folder.filePath("logo.png").toStdString();
    if (!folder.isValid() || !emulator::WriteLogoPng(printer, png, error)) {
        ADD_FAILURE() << "the logo cannot be pictured: " << error;
        return {};
    }
    // The image is read in full here, before the folder and its file go with the return.
    return QImage(QString::fromStdString(png));
}

std::vector<std::string> NumberedRows(const std::vector<std::string>& pixelData) {
    std::vector<std::string> rows;
    // Numbers start at 0: {"AA", "BB"} becomes {"0,AA", "1,BB"}.
    for (std::size_t row = 0; row < pixelData.size(); ++row) rows.push_back(std::to_string(row) + "," + pixelData[row]);
    return rows;
}
