#pragma once
// Writes that fail half way, as on a full disk, for the tests of saves that must
// keep the previous file.

#include <csignal>
#include <optional>
#include <sys/resource.h>

namespace VistrelTest {

// Runs `write` while this process may not write past `bytes` in any file (the signal
// that would end the process is ignored) and returns its result; nothing when the
// limit cannot be set. Limit and signal handler are restored before returning.
template <class Write>
auto underFileSizeLimit(rlim_t bytes, Write write) -> std::optional<decltype(write())>
{
    struct rlimit old {};
    if (getrlimit(RLIMIT_FSIZE, &old) != 0)
        return std::nullopt;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = old;
    limit.rlim_cur = bytes;
    std::optional<decltype(write())> result;
    if (setrlimit(RLIMIT_FSIZE, &limit) == 0) {
        result = write();
        setrlimit(RLIMIT_FSIZE, &old);
    }
    std::signal(SIGXFSZ, oldHandler);
    return result;
}

} // namespace VistrelTest
