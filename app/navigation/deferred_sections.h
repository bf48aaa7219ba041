#pragma once
// Six large sections loaded on first use. In this build every section is part of the program,
// so a loader completes at once; the views keep the load, spinner and retry roads regardless.
// What is ready is a holder of the state scope.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>

#include "l10n/app_localizations.h"
#include "platform/app_context.h"

class QStackedLayout;

namespace quandrel {

class StateScope;

class DeferredSections final : public QObject {
    Q_OBJECT
public:
    using Loader = std::function<QCoro::Task<>()>;
    using Builder = std::function<QWidget*(const AppContext&)>;

    explicit DeferredSections(StateScope&);
    // The six section names in table order.
    [[nodiscard]] static const QStringList& names();

    QCoro::Task<> preload();
    QCoro::Task<> load(QString section);
    [[nodiscard]] bool isReady(const QString& section) const { return _ready.contains(section); }
    [[nodiscard]] int arrivedCount() const { return _arrived; }
    [[nodiscard]] Builder builderFor(const QString& section) const;

    // Tests: replace a section's loader and forget what is ready.
    void setLoaderForTests(const QString& section, Loader loader);
    void resetForTests();

Q_SIGNALS:
    void arrived(int count);

private:
    std::map<QString, Loader> _loaders;
    QSet<QString> _ready;
    int _arrived = 0;
};

// Shows a deferred section's screen once it is ready; a spinner after 250 ms; a retry on failure.
class DeferredSection final : public QWidget {
    Q_OBJECT
public:
    DeferredSection(const AppContext& context, const QString& section, QWidget* parent = nullptr);
    [[nodiscard]] const QString& section() const { return _section; }
    [[nodiscard]] bool showsSpinner() const { return _spinner; }
    [[nodiscard]] bool showsFailure() const { return _failed; }
    [[nodiscard]] QWidget* content() const { return _content; }

    static constexpr int kSpinnerDelayMs = 250;

private:
    [[nodiscard]] DeferredSections& sections() const { return _ctx.get<DeferredSections>(); }
    void runLoad();
    QCoro::Task<> load(quint64 generation);
    void rebuild();
    AppContext _ctx;
    QString _section;
    bool _failed = false;
    bool _spinner = false;
    QTimer _spinnerTimer;
    QPointer<QWidget> _content;
    QStackedLayout* _stack;
    quint64 _generation = 0;
};

// A deferred section's screen, registered from the screen's own source; a section without one
// shows its placeholder. A second registration of a section is refused (false).
using DeferredScreenBuilder = QWidget* (*)(const AppContext&);
bool registerDeferredScreen(const QString& section, DeferredScreenBuilder builder);
// A screen registered under its name (a section's, or a page another screen opens, such as
// "blacklist"); a name without one gets the placeholder under the screen's class name.
[[nodiscard]] QWidget* buildNamedScreen(const QString& name, const AppContext& context, const char* className,
                                        Text title);

// The openers, one per section.
[[nodiscard]] DeferredSection* adminUsersSection(const AppContext& context);
[[nodiscard]] DeferredSection* guideSection(const AppContext& context);
[[nodiscard]] DeferredSection* taxReportSection(const AppContext& context);
[[nodiscard]] DeferredSection* teamSection(const AppContext& context);
[[nodiscard]] DeferredSection* venueDepositsSection(const AppContext& context);
[[nodiscard]] DeferredSection* vpnCabinetSection(const AppContext& context);

}  // namespace quandrel
