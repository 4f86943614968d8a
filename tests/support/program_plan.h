// program_plan.h — what `fplogo-cli program` would send for a command line,
// worked out by the program's own code (the line read, the picture loaded,
// the logo planned) without a port: the rows `program` hands to the link one
// by one.
#pragma once

#include <string>
#include <vector>

struct ProgramPlan {
    std::vector<std::string> rows;  // "row,pixel data", row 0 first
    bool fittedForYou = false;      // the picture was fitted for the person
    std::string error;              // why nothing would be sent; empty when rows would
};

// ARGUMENTS as given after the program's name, "program" first.
ProgramPlan PlanProgram(const std::vector<std::string>& arguments);
