/*
 * Puts secrets on the system clipboard and takes them off again. copySecret() hands the text to
 * the scope's SecretClipboard, whose copy() remembers it in _copied and starts a one-shot timer;
 * that timer and the clearing of LastFigures both end in clearNow(). An empty _copied means there
 * is nothing left to take back.
 */
#include "state/secret_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace quandrel {
namespace {

// KDE's clipboard and password managers skip an entry with this hint.
constexpr const char* kPasswordHint = "x-kde-passwordManagerHint";
// The Windows clipboard history and cloud sync skip an entry carrying this format.
constexpr const char* kWindowsExclude =
    "application/x-qt-windows-mime;value=\"ExcludeClipboardContentFromMonitorProcessing\"";

// Returned by reference, so the test setter writes the same int copy() reads; a timer already
// running keeps the interval it was started with.
int& clearAfterMs() {
    static int ms = SecretClipboard::kClearAfterMs;
    return ms;
}

}  // namespace

SecretClipboard::SecretClipboard(StateScope& scope) {
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, &SecretClipboard::clearNow);
    _registration = scope.get<LastFigures>().alsoClear(QStringLiteral("secret-clipboard"), [this] { clearNow(); });
}

SecretClipboard::~SecretClipboard() = default;

QMimeData* SecretClipboard::secretMime(const QString& secret) {
    auto* data = new QMimeData;
    data->setText(secret);
    data->setData(QString::fromLatin1(kPasswordHint), QByteArrayLiteral("secret"));
#ifdef Q_OS_WIN
    data->setData(QString::fromLatin1(kWindowsExclude), QByteArray(4, '\0'));
#else
    (void)kWindowsExclude;
#endif
    return data;
}

// Null data gives false, and so does an entry without the hint.
bool SecretClipboard::markedSecret(const QMimeData* data) {
    return data && data->data(QString::fromLatin1(kPasswordHint)) == QByteArrayLiteral("secret");
}

void SecretClipboard::copy(const QString& secret) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // An empty secret changes nothing: an earlier one keeps its place and its timer.
    if (!clipboard || secret.isEmpty()) return;
    // The clipboard takes ownership of the mime data.
    clipboard->setMimeData(secretMime(secret));
    _copied = secret;
    _timer.start(clearAfterMs());
}

void SecretClipboard::clearNow() {
    // Needed when the clear comes before the timeout, as at sign-out.
    _timer.stop();
    if (_copied.isEmpty()) return;
    // Something the user copied since is left alone.
    if (QClipboard* clipboard = QGuiApplication::clipboard(); clipboard && clipboard->text() == _copied)
        clipboard->clear();
    _copied.clear();
}

void SecretClipboard::setClearAfterForTests(int ms) { clearAfterMs() = ms; }

void copySecret(const QString& secret) {
    if (StateScope* scope = StateScope::installed()) {
        scope->get<SecretClipboard>().copy(secret);
        return;
    }
    // No scope: still marked, though nothing clears it.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setMimeData(SecretClipboard::secretMime(secret));
}

}  // namespace quandrel
