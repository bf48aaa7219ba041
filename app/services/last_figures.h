#pragma once
// The kept last answers of the summary requests, bound to one user, and the sign-out
// generation that scopes every cache. A holder of the state scope.
#include <QCoro/QCoroTask>
#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "services/figures_file.h"
#include "utils/json.h"

namespace quandrel {

class Interceptor;
class Preferences;
class StateScope;
struct HttpRequest;

class LastFigures final : public QObject {
    Q_OBJECT
public:
    explicit LastFigures(StateScope& scope);
    ~LastFigures() override;

    // Reads "figures.owner" and, when there is one, every kept part of that owner into memory;
    // unreadable entries are skipped. Parts an older client kept in the preferences are moved
    // over to the figures file once.
    QCoro::Task<> load();
    [[nodiscard]] std::optional<std::pair<QDateTime, Json>> peek(const QString& part) const;
    // Keeps one answer, scrubbed and shortened. With askedAt, only while the sign-out
    // generation is still the one the request was sent in.
    void record(const QString& part, const Json& answer, std::optional<quint64> askedAt = std::nullopt);
    // What record keeps of an answer: scrubbed, shortened, and its JSON text; none when it is
    // too long even shortened. It reads nothing but the answer, so a large one is digested on
    // the worker that decoded it and only this small value comes back.
    struct Kept {
        Json json;
        QByteArray text;
    };
    [[nodiscard]] static std::optional<Kept> digest(const QString& part, const Json& answer);
    // Keeps a digested answer as record would.
    void keep(const QString& part, std::optional<Kept> kept, std::optional<quint64> askedAt = std::nullopt);
    QCoro::Task<> bindOwner(const QString& userId);
    QCoro::Task<> clear();
    // A session that keeps no figures (the demo) has ended: a new generation, and every cache
    // registered below lets go of what that session read. The kept figures and their owner stay.
    void endSession();

    [[nodiscard]] std::optional<QString> owner() const { return _owner; }
    [[nodiscard]] quint64 signOutGeneration() const { return _generation; }

    // An action registered to run at sign-out stays registered while its registration lives,
    // so nothing calls into a cache that is gone. Move-only; an empty one holds nothing.
    class ClearRegistration final {
    public:
        ClearRegistration() = default;
        ClearRegistration(ClearRegistration&& other) noexcept;
        ClearRegistration& operator=(ClearRegistration&& other) noexcept;
        ClearRegistration(const ClearRegistration&) = delete;
        ClearRegistration& operator=(const ClearRegistration&) = delete;
        ~ClearRegistration();
        [[nodiscard]] bool active() const;
        // Unregisters now.
        void reset();

    private:
        friend class LastFigures;
        ClearRegistration(std::weak_ptr<LastFigures*> figures, quint64 id) : _figures(std::move(figures)), _id(id) {}
        std::weak_ptr<LastFigures*> _figures;
        quint64 _id = 0;
    };

    // Other caches register what to empty at sign-out.
    [[nodiscard]] ClearRegistration onClear(std::function<void()> action);
    // The same, held once under its name: while one lives, another of that name is empty.
    [[nodiscard]] ClearRegistration alsoClear(const QString& name, std::function<void()> action);

    // The step of the session's REST client that keeps 200 answers of the summary requests.
    [[nodiscard]] std::unique_ptr<Interceptor> interceptor();

    // The preference prefixes that sign-out removes.
    [[nodiscard]] static QStringList wipedPrefixes();
    [[nodiscard]] static bool isWipedAtSignOut(const QString& key);
    [[nodiscard]] static const QStringList& partNames();
    [[nodiscard]] static std::optional<QString> partOf(const HttpRequest& request);
    [[nodiscard]] static Json scrub(const Json& value);
    [[nodiscard]] static std::optional<Json> shrink(const QString& part, const Json& json);
    // "обновлено 5 мин назад" and the like (Russian only).
    [[nodiscard]] static QString agoWords(const QDateTime& at, const QDateTime& now = QDateTime::currentDateTime());

    static constexpr qsizetype kMaxKeptChars = 65'536;
    static constexpr int kWriteDelayMs = 1000;

    // Writes the kept parts still waiting for the store, the whole file at once.
    void flush();
    // The file the parts are kept in (tests and diagnostics).
    [[nodiscard]] const FiguresFile& file() const { return _file; }
    [[nodiscard]] int fileWrites() const { return _fileWrites; }

private:
    void wipeStore();
    void queueWrite(const QString& part, std::optional<QByteArray> entryText);

    Preferences& _prefs;
    std::optional<QString> _owner;
    quint64 _generation = 0;
    std::map<QString, std::pair<QDateTime, Json>> _parts;
    struct ClearAction {
        quint64 id = 0;
        QString name;
        std::function<void()> action;
    };
    void removeClearAction(quint64 id);

    std::vector<ClearAction> _clearActions;
    quint64 _nextClearId = 1;
    // Lets a registration tell whether the figures still exist.
    std::shared_ptr<LastFigures*> _self = std::make_shared<LastFigures*>(this);
    // What the file holds once the pending write is done: each part's entry text.
    FiguresFile _file{FiguresFile::defaultPath()};
    std::map<QString, QByteArray> _stored;
    bool _writePending = false;
    int _fileWrites = 0;
    std::unique_ptr<QTimer> _flushTimer;
};

}  // namespace quandrel
