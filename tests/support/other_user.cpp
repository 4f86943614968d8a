/*
 * Forks a child that gives up root, runs the work there and sends the resulting string back
 * through a pipe. The parent collects the string until end of file, then checks the exit status.
 * Only the string crosses over: variables the work changes, and test failures it records, stay in
 * the child's copy of memory.
 */
#include "other_user.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::optional<std::string> RunAsOtherUser(const std::function<std::string()>& work) {
    // No value means the work could not be tried; an empty string can also be a real answer or a
    // failed set-up.
    if (::geteuid() != 0) return std::nullopt;
    int channel[2];
    if (::pipe(channel) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return std::string();
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        ::close(channel[0]);
        ::close(channel[1]);
        return std::string();
    }
    if (child == 0) {
        ::close(channel[0]);
        // Groups first: once the user id is dropped, they can no longer be.
        if (::setgroups(0, nullptr) != 0 || ::setgid(OtherGroupId) != 0 || ::setuid(OtherUserId) != 0) _exit(2);
        const std::string answer = work();
        std::size_t done = 0;
        // A pipe may take only part of a long answer, so writing resumes after the bytes already
        // taken.
        while (done < answer.size()) {
            const ssize_t written = ::write(channel[1], answer.data() + done, answer.size() - done);
            if (written <= 0) _exit(3);
            done += static_cast<std::size_t>(written);
        }
        // _exit skips the exit handlers and static destructors inherited from the test program.
        _exit(0);
    }
    ::close(channel[1]);
    std::string answer;
    char buffer[4096];
    ssize_t got;
    // Reading comes before waitpid: a child with more to write than the pipe holds would otherwise
    // block while the parent waited for its end.
    while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
        if (got > 0) answer.append(buffer, static_cast<std::size_t>(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the child as user " << OtherUserId << " failed (status " << status << ")";
    return answer;
}
