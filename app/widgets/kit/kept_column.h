#pragma once
// A column whose parts are kept by key across changes of what a view shows. Each part carries its
// look, a digest of the figures it shows (`lookOf`); `place` keeps the widget of a key whose look
// is the same, makes anew the parts whose look changed or that are new, lays them out in the keys'
// order and deletes the parts whose keys went. The column's own look (the theme and the language,
// `themeLook`) goes into every part's, so a look switch remakes them all.
//
// A view composes one as the body of its ready state and calls `place` on every change; a change of
// the body's kind (reading, failed, empty, ready) still replaces the whole body.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "utils/hash_fields.h"

class QVBoxLayout;

namespace quandrel {

// The digest of what a part shows: values Qt can hash, enums, optionals, vectors and the records
// that have a `qHash` (utils/hash_fields.h).
template <typename... T>
[[nodiscard]] quint64 lookOf(const T&... shown) {
    return quint64(hashFields(0, shown...));
}

struct KeptPart final {
    QString key;
    quint64 look = 0;
    std::function<QWidget*()> make;
    int above = 0;  // room over the part, px, besides the column's spacing
    int stretch = 0;
    Qt::Alignment align = {};
};

class KeptColumn final : public QWidget {
    Q_OBJECT
public:
    // Called with a part about to be deleted (it may hand a piece back to its keeper).
    using BeforeDrop = std::function<void(QWidget*)>;
    explicit KeptColumn(int spacing = 0, BeforeDrop beforeDrop = {}, QWidget* parent = nullptr);

    // The column's layout: its margins and spacing are the caller's.
    [[nodiscard]] QVBoxLayout* box() const { return _box; }
    // A stretch under the last part (0: none).
    void setEndStretch(int stretch) { _endStretch = stretch; }

    // A key the parts repeat gets its count after it (uniqueKeys), so each part keeps one.
    void place(const QList<KeptPart>& parts, quint64 columnLook = themeLook());
    // The rows of one list, all of one look: `make` builds the rows of keys not drawn under that
    // look; rows added at the end (forty more) go under the drawn ones, which stay where they are.
    void place(quint64 look, const QStringList& keys, const std::function<QWidget*(qsizetype)>& make);
    // Lays these parts under the ones held, which stay as they are: a batch costs its own parts.
    // A key the column holds already is refused, and its widget stays where it is.
    void append(const QList<KeptPart>& parts);

    [[nodiscard]] QWidget* part(const QString& key) const { return _parts.value(key).widget; }
    // Whether the key's widget is held, drawn under that look.
    [[nodiscard]] bool holds(const QString& key, quint64 look) const {
        const auto at = _parts.constFind(key);
        return at != _parts.cend() && at->look == look;
    }
    [[nodiscard]] const QStringList& keys() const { return _order; }

    // The look of the theme and the language now.
    [[nodiscard]] static quint64 themeLook();
    // A key a list repeats gets its count after it: "k", "k#1", "k#2".
    [[nodiscard]] static QStringList uniqueKeys(const QStringList& keys);

private:
    struct Kept {
        QWidget* widget = nullptr;
        quint64 look = 0;
    };
    void lay(const QList<KeptPart>& parts);
    // Lays one part's room and widget in at `at`; the place after them.
    int layPart(int at, const KeptPart& p, QWidget* w);
    void drop(QWidget* w);
    void showMany(const QList<QWidget*>& rows);

    BeforeDrop _beforeDrop;
    QVBoxLayout* _box = nullptr;
    QHash<QString, Kept> _parts;
    QStringList _order;
    // Each part's room above, stretch and alignment, as last laid out.
    QList<int> _slots;
    int _laidStretch = 0;
    quint64 _columnLook = 0;
    bool _placed = false;
    int _endStretch = 0;
};

}  // namespace quandrel
