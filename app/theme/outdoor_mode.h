#pragma once
// Outdoor look: a contrast gain of 1.4 around the channel value 70 (dark parts darker, light
// parts and neon brighter), kept per device under "look.outdoor".
//
// It is applied at the palette level: every theme colour and every fixed tone goes through
// the same matrix before it is painted, rather than filtering the rendered window. A
// whole-window filter (QGraphicsEffect) would render the app into an offscreen image on every
// frame and breaks native children (the GL backdrop, the web view).
//
// The setting is held once, by the state scope's OutdoorMode; the theme reads it from there.
#include <QCoro/QCoroTask>
#include <QColor>
#include <QObject>
#include <QWidget>
#include <array>

namespace quandrel {

class Preferences;
class StateScope;

class OutdoorMode final : public QObject {
    Q_OBJECT
public:
    explicit OutdoorMode(StateScope& scope);
    // Reads the preference once per scope; later calls return at once.
    QCoro::Task<> load();
    [[nodiscard]] bool isOn() const { return _on; }
    // Takes effect at once (after the load, so a stored value cannot override a newer
    // choice), then writes the preference.
    void set(bool on);

    // The colour matrix, rows R, G, B, A, columns R, G, B, A, offset (0..255 scale).
    [[nodiscard]] static std::array<double, 20> outdoorMatrix();
    [[nodiscard]] static int applyToChannel(int value);
    [[nodiscard]] static QColor apply(QColor c);

Q_SIGNALS:
    void changed();

private:
    void loadNow();
    Preferences& _prefs;
    bool _on = false;
    bool _loaded = false;
};

// Holds the app's column; when the look changes, the same child (never rebuilt, so open
// screens, scroll positions and typed text stay) is repainted with the new palette.
class OutdoorFilter final : public QWidget {
    Q_OBJECT
public:
    OutdoorFilter(OutdoorMode& mode, QWidget* child, QWidget* parent = nullptr);
    [[nodiscard]] QWidget* child() const { return _child; }

private:
    void refresh();
    QWidget* _child;
};

}  // namespace quandrel
