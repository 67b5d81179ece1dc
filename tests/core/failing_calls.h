// Makes one kind of system call fail in this process from then on, the way a failing disk or a
// file system that refuses does. It cannot be undone: for a forked child only.
#pragma once

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "core/errors.h"

namespace kestal::testing {

enum class ArgIs { AtLeast, Equal };

// Every call numbered call whose argument arg (by its low 32 bits) is at least, or equal to,
// value fails with error. false where the system does not let a process filter its calls.
inline bool FailCalls(long call, unsigned arg, ArgIs is, std::uint32_t value, int error) {
#if defined(__x86_64__)
  constexpr std::uint32_t kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
  constexpr std::uint32_t kArch = AUDIT_ARCH_AARCH64;
#else
  return false;
#endif
  const auto compare =
      static_cast<std::uint16_t>(BPF_JMP | (is == ArgIs::Equal ? BPF_JEQ : BPF_JGE) | BPF_K);
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(call), 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS,
               static_cast<std::uint32_t>(offsetof(seccomp_data, args) + 8 * arg)),
      BPF_JUMP(compare, value, 0, 1),
      BPF_STMT(BPF_RET | BPF_K,
               SECCOMP_RET_ERRNO | (static_cast<std::uint32_t>(error) & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// How a save run in a child process whose calls fail ended.
enum class ChildSave { Saved, Refused, NoFilters, Lost };

// Runs save in a forked child in which calls fail as FailCalls makes them: Refused when it throws
// FileCreateError, Lost when it ends any other way than returning.
template <typename Save>
ChildSave SaveWithFailingCalls(long call, unsigned arg, ArgIs is, std::uint32_t value, int error,
                               const Save& save) {
  const pid_t child = ::fork();
  if (child < 0) return ChildSave::Lost;
  if (child == 0) {
    if (!FailCalls(call, arg, is, value, error)) ::_exit(2);
    try {
      save();
    } catch (const FileCreateError&) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  int status = -1;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return ChildSave::Lost;
  constexpr ChildSave kByStatus[] = {ChildSave::Saved, ChildSave::Refused, ChildSave::NoFilters};
  return WEXITSTATUS(status) < 3 ? kByStatus[WEXITSTATUS(status)] : ChildSave::Lost;
}

}  // namespace kestal::testing
