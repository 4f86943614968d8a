/*
 * Takes a command line through the program's own parser, planner and row numbering, so rows stay
 * empty whenever error is set.
 */
#include "program_plan.h"

#include "command_line.h"
#include "logo_for_command.h"
#include "printer_memory.h"

ProgramPlan PlanProgram(const std::vector<std::string>& arguments) {
    QByteArrayList line;
    for (const std::string& argument : arguments) line.push_back(QByteArray::fromStdString(argument));
    const ParsedCommandLine parsed = ParseCommandLine(line);
    ProgramPlan plan;
    // A line that parses but names another command ends here too, its message then stopping after
    // the colon.
    if (!parsed.error.isEmpty() || parsed.line.command != Command::program) {
        plan.error = "not a program command line: " + parsed.error.toStdString();
        return plan;
    }
    const LogoPlan planned = PlanFor(parsed.line);
    plan.error = planned.error.toStdString();
    plan.fittedForYou = planned.fittedForYou;
    if (plan.error.empty()) plan.rows = NumberedRows(planned.rows);
    return plan;
}
