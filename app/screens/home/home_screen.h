#pragma once
// The home screen. Classic (the home shell's content when the classic look is chosen): its own
// title bar with the settings, the account banners and the sections, each opening above the
// home. Embedded (the desktop's overview window): the banners alone, without bar or sections.
// The figures, the attention list and the skins summary are not built yet.
#include <QCoro/QCoroTask>
#include <QWidget>

#include "platform/app_context.h"

class QVBoxLayout;

namespace quandrel {

class HomeScreen final : public QWidget {
    Q_OBJECT
public:
    HomeScreen(const AppContext& context, bool embedded, QWidget* parent = nullptr);

    [[nodiscard]] bool embedded() const { return _embedded; }
    // Opens a section's page above the home by its id (the ids of the desktop's section table).
    void openSection(const QString& sectionId);
    // Pushes a page above the home and returns once it has closed.
    QCoro::Task<> open(QWidget* page, QString route);

protected:
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] QWidget* titleBar();
    // The heading and one row per section, made again when the language or the user changes.
    void rebuildSections();

    AppContext _ctx;
    const bool _embedded;
    QVBoxLayout* _column;  // the blocks under the title bar
    QWidget* _sections = nullptr;
};

}  // namespace quandrel
