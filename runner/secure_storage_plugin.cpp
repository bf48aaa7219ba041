#include "secure_storage_plugin.h"

#include <QCoro/QCoroSignal>
#include <memory>
#include <qt6keychain/keychain.h>

namespace quandrel {
namespace {

const QString kService = QStringLiteral("quandrel");

// A job is its own signal's receiver, so it goes with deleteLater, never inside that signal.
struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};
template <typename Job>
using JobPtr = std::unique_ptr<Job, DeleteLater>;

template <typename Job>
JobPtr<Job> makeJob(const QString& key) {
    JobPtr<Job> job(new Job(kService));
    job->setAutoDelete(false);
    job->setInsecureFallback(false);  // never a plain-text copy when the store is missing
    job->setKey(key);
    return job;
}

// Starts the job and waits for it; the wait is armed before the start so no answer is missed.
QCoro::Task<> run(QKeychain::Job* job) {
    auto finished = qCoro(job, &QKeychain::Job::finished);
    job->start();
    co_await std::move(finished);
}

[[noreturn]] void fail(const char* operation, const QString& key, const QKeychain::Job& job) {
    throw SecureStoreError(QStringLiteral("secure store %1 of \"%2\" failed (%3): %4")
                               .arg(QLatin1String(operation), key)
                               .arg(static_cast<int>(job.error()))
                               .arg(job.errorString())
                               .toStdString());
}

}  // namespace

QCoro::Task<> KeychainSecureStore::whenReady() const {
    if (_ready) co_await _ready->opened();
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key) {
    co_await whenReady();
    auto job = makeJob<QKeychain::ReadPasswordJob>(key);
    co_await run(job.get());
    if (job->error() == QKeychain::EntryNotFound) co_return std::nullopt;
    if (job->error() != QKeychain::NoError) fail("read", key, *job);
    co_return job->textData();
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value) {
    co_await whenReady();
    auto job = makeJob<QKeychain::WritePasswordJob>(key);
    job->setTextData(value);
    co_await run(job.get());
    if (job->error() != QKeychain::NoError) fail("write", key, *job);
}

QCoro::Task<> KeychainSecureStore::remove(QString key) {
    co_await whenReady();
    auto job = makeJob<QKeychain::DeletePasswordJob>(key);
    co_await run(job.get());
    // Removing what is not there leaves the store as asked.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        fail("remove", key, *job);
}

}  // namespace quandrel
