#pragma once
// The analytics hub: seven tiles that ask the assistant for a report, and the sales of the last
// 30 days under them.
#include <QPointer>
#include <QWidget>

namespace quandrel {

class ShellLive;

struct AnalyticsTile final {
    const char* glyph;
    const char* title;
    const char* description;
    const char* ask;
    unsigned int colour;
    const char* key;
};

[[nodiscard]] const QList<AnalyticsTile>& analyticsTiles();

class AnalyticsObject final : public QWidget {
    Q_OBJECT
public:
    explicit AnalyticsObject(ShellLive* live, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    QPointer<ShellLive> _live;
    QWidget* _tiles = nullptr;
    bool _built = false;  // the tiles ask
};

}  // namespace quandrel
