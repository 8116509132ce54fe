#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Writes and removes recovery copies on a thread of its own, in the order
// asked, so the window thread only makes the text. A failure is kept for the
// window thread to collect; the notifier (called on the writing thread) says
// there is one.
class RecoveryWriter {
public:
    struct Failure {
        QString folder;
        QString reason;
    };

    RecoveryWriter() = default;
    // Finishes what was asked, then ends the thread.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    // Makes the folder when needed and writes the file whole or not at all.
    void Write(const QString& folder, const QString& fileName, const QByteArray& bytes);
    // Removes files (missing ones are no failure).
    void Remove(const QStringList& paths);
    // Removes a folder with all it holds.
    void RemoveFolder(const QString& folder);
    // Waits until everything asked so far is done.
    void Flush();
    QList<Failure> TakeFailures();
    void SetNotifier(std::function<void()> notifier);

    // Done on the calling thread; what the writing thread does for Write.
    static Failure WriteFile(const QString& folder, const QString& fileName,
                             const QByteArray& bytes);

private:
    using Job = std::function<Failure()>;
    void Post(Job job);
    void Run();

    std::mutex mMutex;
    std::condition_variable mWake;
    std::condition_variable mIdle;
    std::deque<Job> mJobs;
    bool mWorking = false;
    bool mStopping = false;
    QList<Failure> mFailures;
    std::function<void()> mNotifier;
    std::thread mThread;
};
