#pragma once
// Every copy of a secret (a two-factor secret, backup or recovery codes, a personal API key, a
// revocation code) goes through here: it is marked for clipboard managers as not to be kept,
// and taken off the clipboard a minute later and at sign-out, if it is still the one there.
#include <QString>
#include <QTimer>

#include "platform/state_scope.h"
#include "services/last_figures.h"

class QMimeData;

namespace quandrel {

class SecretClipboard final : public Holder {
    Q_OBJECT
public:
    explicit SecretClipboard(StateScope& scope);
    ~SecretClipboard() override;

    static constexpr int kClearAfterMs = 60'000;

    // Puts the secret on the clipboard and starts the minute; a second copy starts it afresh.
    void copy(const QString& secret);
    // Takes the copied secret off the clipboard when it is still there; forgets it either way.
    void clearNow();
    [[nodiscard]] bool holdsSecret() const { return !_copied.isEmpty(); }

    // The clipboard entry of a secret: its text and the hints that keep it out of histories.
    [[nodiscard]] static QMimeData* secretMime(const QString& secret);
    // Whether the data carries the hint that it is a secret.
    [[nodiscard]] static bool markedSecret(const QMimeData* data);

    // Tests run the minute shorter.
    static void setClearAfterForTests(int ms);

private:
    LastFigures::ClearRegistration _registration;
    QTimer _timer;
    QString _copied;
};

// Copies a secret through the holder of the installed scope.
void copySecret(const QString& secret);

}  // namespace quandrel
