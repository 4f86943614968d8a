// other_user.h — running part of a test as a user other than root: root may
// open every file, so what another user may do can only be seen as one.
#pragma once

#include <functional>
#include <optional>
#include <string>

// The user and group the work runs as: nobody and nogroup.
constexpr unsigned OtherUserId = 65534;
constexpr unsigned OtherGroupId = 65534;

// Runs `work` in a child process that has dropped to OtherUserId and
// OtherGroupId with no supplementary groups, and returns what it returned.
// Nothing when this process cannot become another user (it is not root); a
// child that fails to drop or dies fails the test.
std::optional<std::string> RunAsOtherUser(const std::function<std::string()>& work);
