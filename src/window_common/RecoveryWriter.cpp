/*
 * Runs file jobs on one worker thread, in the order they were posted, under one mutex. Write,
 * Remove and RemoveFolder each queue a single job; the thread starts with the first one. Flush
 * blocks until the queue is empty and no job is running. Failures pile up until TakeFailures
 * collects them, and the notifier is called for each one with the mutex held.
 */
#include "RecoveryWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "SafeFile.h"

RecoveryWriter::~RecoveryWriter() {
    {
        std::lock_guard lock(mMutex);
        // Set under the lock so Run sees it; Run still finishes every queued job before returning.
        mStopping = true;
        mNotifier = nullptr;
    }
    mWake.notify_all();
    if (mThread.joinable()) mThread.join();
}

RecoveryWriter::Failure RecoveryWriter::WriteFile(const QString& folder, const QString& fileName,
                                                  const QByteArray& bytes) {
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return {folder, QStringLiteral("a file of that name stands where the folder should be")};
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) return {folder, QStringLiteral("the folder could not be created")};
    const SafeFile::Failure failure = SafeFile::Write(folder + QLatin1Char('/') + fileName, bytes);
    if (failure.failed()) return {folder, failure.reason};
    return {};
}

void RecoveryWriter::Write(const QString& folder, const QString& fileName,
                           const QByteArray& bytes) {
    Post([folder, fileName, bytes] { return WriteFile(folder, fileName, bytes); });
}

void RecoveryWriter::Remove(const QStringList& paths) {
    Post([paths] {
        for (const QString& path : paths) QFile::remove(path);
        return Failure{};
    });
}

void RecoveryWriter::RemoveFolder(const QString& folder) {
    Post([folder] {
        QDir(folder).removeRecursively();
        return Failure{};
    });
}

void RecoveryWriter::Flush() {
    std::unique_lock lock(mMutex);
    // mWorking matters because the queue is already empty while the last job runs.
    mIdle.wait(lock, [this] { return mJobs.empty() && !mWorking; });
}

QList<RecoveryWriter::Failure> RecoveryWriter::TakeFailures() {
    std::lock_guard lock(mMutex);
    return std::exchange(mFailures, {});
}

void RecoveryWriter::SetNotifier(std::function<void()> notifier) {
    std::lock_guard lock(mMutex);
    mNotifier = std::move(notifier);
}

void RecoveryWriter::Post(Job job) {
    {
        std::lock_guard lock(mMutex);
        mJobs.push_back(std::move(job));
        // The thread starts with the first job: a run that edits nothing
        // never has one.
        if (!mThread.joinable()) mThread = std::thread([this] { Run(); });
    }
    mWake.notify_one();
}

void RecoveryWriter::Run() {
    std::unique_lock lock(mMutex);
    for (;;) {
        mWake.wait(lock, [this] { return mStopping || !mJobs.empty(); });
        if (mJobs.empty()) return;  // stopping, and nothing left to do
        Job job = std::move(mJobs.front());
        mJobs.pop_front();
        mWorking = true;
        // Unlocked during the job, so Post and Flush never wait on disk work.
        lock.unlock();
        const Failure failure = job();
        lock.lock();
        mWorking = false;
        if (!failure.folder.isEmpty()) {
            mFailures << failure;
            // Called with the mutex held, so the notifier must not call back into the writer.
            if (mNotifier) mNotifier();
        }
        // Flush waiters are woken only once the queue is empty.
        if (mJobs.empty()) mIdle.notify_all();
    }
}
