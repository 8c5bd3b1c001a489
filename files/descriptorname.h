#pragma once

#include <QStringView>

#include <optional>

// The open descriptor that a name stands for, when it is one of the names
// the system gives its process's own descriptors: /dev/stdin, /dev/stdout,
// /dev/stderr, /dev/fd/N and /proc/self/fd/N (the shell's <(...) and >(...)
// are /dev/fd/N). A user who names one hands over that descriptor on purpose,
// whatever it leads to: a pipe, a terminal, a file. None for any other name.
std::optional<int> descriptorNamed(QStringView path);
