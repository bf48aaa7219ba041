#pragma once
// The panels of sections that have none of their own: the section's line with a way to open it
// (`SectionInline`), and, in the redesigned looks, a note that it is still being remade for the
// conversation with a way to ask about it (`PendingSectionObject`'s least form).
#include <QString>
#include <QWidget>

namespace quandrel {

[[nodiscard]] QWidget* sectionInline(const QString& id, const QString& title, const QString& description);
[[nodiscard]] QWidget* pendingSectionPanel(const QString& title);

}  // namespace quandrel
