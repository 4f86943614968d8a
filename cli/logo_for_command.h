// logo_for_command.h — the logo a fplogo-cli command line asks for: which
// rows it sends and what they leave in the printer (`program` sends the one,
// `preview` draws the other), with what the person at the terminal is told.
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
    // No preparation was asked for and the picture is no BMP: it was
    // prepared as logo::PreparationWithoutOptions says.
    bool fittedForYou = false;
    // Why no logo can be made of the picture so (Russian); empty when one was.
    QString error;
    // What the person at the terminal should know of the logo made (Russian):
    // how it will not print as the picture looks, what was done for them.
    QString note;
    // The warning that the logo made holds no dot, and how to get dots; empty
    // when it holds one.
    QString blank;
};

// With PREPARE, the picture prepared so. Without it, as
// logo::PreparationWithoutOptions says, exactly as the window takes the same
// file: a BMP taken as it is, any other format prepared as the window's dialog
// first prepares it (logo::FirstPreparation).
LogoPlan PlanLogo(const QImage& picture, logo::PictureFormat format,
                  const std::optional<logo::PrepareOptions>& prepare);

// The logo the command line asks for: its picture file read and planned as
// PlanLogo does, or its text drawn (a text that does not fit is an error).
LogoPlan PlanFor(const CommandLine& line);

// What the person at the terminal is told of PICTURE given without
// preparation options, FITTEDFORYOU or taken as it is: how the logo will not
// print as the picture looks (the window's words) and what was done; empty
// when it prints as it looks and nothing was done.
QString PictureNote(const QImage& picture, bool fittedForYou);
