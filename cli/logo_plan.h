// logo_plan.h — which rows fplogo-cli sends for a picture, and what they
// leave in the printer: `program` sends the one, `preview` draws the other.
#pragma once

#include "command_line.h"
#include "printer_logo.h"

#include <QImage>
#include <QString>
#include <optional>
#include <string>
#include <vector>

struct LogoPlan {
    std::vector<std::string> rows;  // pixel data of each row sent, row 0 first
    logo::LogoBits stored;          // what those rows leave on a blank logo area
    // No preparation was asked for and the picture would not print as it
    // looks taken as it is: it was prepared as logo::FirstPreparation says.
    bool fittedForYou = false;
    // Why no logo can be made of the picture so (Russian); empty when one was.
    QString error;
    // What the person at the terminal should know of the logo made (Russian).
    QString note;
};

// With PREPARE, the picture prepared so. Without it, a picture that prints as
// it looks is taken exactly as the window takes it (crop, exact); any other
// is prepared as the window's dialog first prepares it (logo::FirstPreparation).
LogoPlan PlanLogo(const QImage& picture, const std::optional<logo::PrepareOptions>& prepare);

// The logo the command line asks for: its picture file read and planned as
// PlanLogo does, or its text drawn (a text that does not fit is an error).
LogoPlan PlanFor(const CommandLine& line);

// What the person at the terminal is told when a picture of PICTURE size was
// fitted for them.
QString FittedForYouNote(QSize picture);
