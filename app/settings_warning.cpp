/*
 * Drops the problems the window tells elsewhere and joins the rest into one message; the test for
 * an empty list comes after that, so dropped problems alone give no warning.
 */
#include "settings_warning.h"

#include <settings.h>

#include <QStringList>
#include <algorithm>

std::optional<SettingWarning> SettingsFileWarning() {
    std::vector<settings::Problem> problems = settings::FindProblems(settings::UserFilePath());
    problems.erase(std::remove_if(problems.begin(), problems.end(),
                                  [](const settings::Problem& problem) { return problem.toldByTheWindow; }),
                   problems.end());
    if (problems.empty()) return std::nullopt;
    QStringList lines;
    for (const std::string& line : settings::DescribeAtMost(problems)) lines << QString::fromStdString(line);
    // A file read at all: what its lines say is used, but for those named.
    const bool fileRead = std::none_of(problems.begin(), problems.end(),
                                       [](const settings::Problem& problem) { return problem.line == 0; });
    if (fileRead) lines << QStringLiteral("Остальные строки файла используются.");
    return SettingWarning{QStringLiteral("Ошибки в файле настроек"), lines.join(QLatin1Char('\n'))};
}
