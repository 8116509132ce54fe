#pragma once

// Peak memory of a program run to its end, for the tests that hold commands
// to their bound: 64 MB plus 12 times the size of the file they read.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

extern char** environ;

namespace PeakMemory {

constexpr qint64 kBase = 64LL << 20;
constexpr qint64 kPerByte = 12;

inline qint64 Limit(qint64 inputSize) {
    return kBase + kPerByte * inputSize;
}

// Peak resident memory in bytes of one run of the program; -1 when it could
// not be run or did not exit with status 0 or 1 (the statuses of a run that
// read its input and found it wanting).
inline qint64 OfRun(const QByteArray& program, const QStringList& args, QString& failure) {
    std::vector<QByteArray> bytes{program};
    for (const QString& a : args) bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes) argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The output (hundreds of megabytes of JSON) is not wanted here.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        failure = QStringLiteral("cannot start ") + QString::fromLocal8Bit(program);
        return -1;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        failure = QStringLiteral("wait4 failed");
        return -1;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        failure = QStringLiteral("exit status %1").arg(status);
        return -1;
    }
    return qint64(usage.ru_maxrss) * 1024;  // kilobytes on Linux
}

}  // namespace PeakMemory
