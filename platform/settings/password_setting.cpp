// The programming password shown at start: a setting with six sources,
// first found wins.
#include "settings.h"

#include <cstdlib>
#include <memory>

namespace settings {
namespace {

// OWNERONLY: only from a file that is this user's alone, as the file read
// says.
std::optional<std::string> PasswordIn(const std::string& path, bool ownerOnly = false) {
    if (path.empty()) return std::nullopt;
    const auto text = std::make_unique<FileText>();
    int error = 0;
    if (ReadFile(path.c_str(), *text, error) != ReadOutcome::Read) return std::nullopt;
    if (ownerOnly && !text->ownerOnly) return std::nullopt;
    const std::optional<Setting> found = FindKey(text->View(), PasswordKey);
    if (!found) return std::nullopt;
    return std::string(found->value);
}

}  // namespace

Password LookUpPassword(const PasswordSources& sources) {
    // Set, even to nothing, it is the operator's choice for this run.
    if (const char* fromEnvironment = std::getenv("FPLOGO_PASSWORD"))
        return {fromEnvironment, PasswordOrigin::Environment};
    // A password others could read is no secret; FindProblems says so.
    if (std::optional<std::string> password = PasswordIn(sources.userFile, true))
        return {*password, PasswordOrigin::UserFile};
    if (std::optional<std::string> password = PasswordIn(sources.besideProgram))
        return {*password, PasswordOrigin::BesideProgram};
    if (std::optional<std::string> password = PasswordIn(sources.systemDefaults))
        return {*password, PasswordOrigin::SystemDefaults};
    if (std::optional<std::string> password = PasswordIn(sources.shippedDefaults))
        return {*password, PasswordOrigin::ShippedDefaults};
    return {std::string(BuiltInPassword), PasswordOrigin::BuiltIn};
}

}  // namespace settings
