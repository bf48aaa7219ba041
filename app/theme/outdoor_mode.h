#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QWidget>

namespace quandrel {

// The app-wide outdoor (high-contrast) switch, preference "look.outdoor".
class OutdoorMode final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static OutdoorMode& instance();
    // Reads the preference once; later calls return at once.
    static QCoro::Task<> load();
    [[nodiscard]] bool isOn() const { return _on; }
    void set(bool on);
Q_SIGNALS:
    void changed();

private:
    bool _on = false;
    bool _loaded = false;
};

// Draws its child under the outdoor look while the switch is on, unchanged otherwise.
class OutdoorFilter final : public QWidget {
    Q_OBJECT
public:
    explicit OutdoorFilter(QWidget* child, QWidget* parent = nullptr);
    [[nodiscard]] QWidget* child() const { return _child; }

private:
    QWidget* _child;
};

}  // namespace quandrel
