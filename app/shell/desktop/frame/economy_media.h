#pragma once
// Holds a view with animations turned off in economy mode; with economy off, the platform's own
// setting stands (a platform that asks for no motion keeps it either way).
#include <QWidget>

namespace quandrel {

class EconomyMedia final : public QWidget {
    Q_OBJECT
public:
    EconomyMedia(bool economy, QWidget* child, QWidget* parent = nullptr);
    void setEconomy(bool economy);
    [[nodiscard]] bool economy() const { return _economy; }
    [[nodiscard]] QWidget* child() const { return _child; }

private:
    bool _economy = false;
    QWidget* _child;
};

}  // namespace quandrel
