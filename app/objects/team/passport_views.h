#pragma once
// The two views a proposal panel places in its folds: the change passport (what the change
// touches, its risk, rules and flags, what only the owner carries over, its size) and one
// changed file's unified diff, read when its row unfolds and drawn as coloured monospace lines.
#include <QCoro/QCoroTask>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "models/team_proposals.h"
#include "platform/reading.h"
#include "services/api_exception.h"

namespace quandrel {

// The passport, top to bottom: areas, risk reasons, rules, flags, manual-only files, size.
[[nodiscard]] QWidget* passportView(const Passport& passport, QWidget* parent = nullptr);
// The colour of a flag: red for running programs and money, else yellow.
[[nodiscard]] QRgb passportFlagColour(const QString& key);

// What of a patch is drawn: its lines split at line feeds (a last empty piece dropped), at
// most `kPatchLinesShown` of them, and how many there were.
struct PatchLines final {
    QStringList shown;
    qsizetype total = 0;
};
inline constexpr qsizetype kPatchLinesShown = 400;
[[nodiscard]] PatchLines patchLines(const QString& patch);
// The colour of a diff line by its start: additions green, removals red, hunk heads cyan.
[[nodiscard]] QRgb patchLineColour(const QString& line);

// The lines painted in one monospace block, without wrapping; a line too long to be read on a
// screen is drawn cut, so a minified file does not stall the frame.
class PatchBlock final : public QWidget {
    Q_OBJECT
public:
    explicit PatchBlock(QStringList lines, QWidget* parent = nullptr);
    [[nodiscard]] const QStringList& lines() const { return _lines; }
    // The text a line is drawn with (cut when too long).
    [[nodiscard]] QString drawnText(int index) const;
    [[nodiscard]] QSize sizeHint() const override;
    static constexpr qsizetype kDrawnChars = 600;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList _lines;
    QFont _font;
    int _lineHeight = 16;
    int _charWidth = 8;
    int _width = 0;
};

// One file's diff, read on creation (and again by the failure line's retry).
class FilePatch final : public QWidget {
    Q_OBJECT
public:
    FilePatch(qint64 number, QString path, QWidget* parent = nullptr);
    QCoro::Task<> load();
    [[nodiscard]] const std::optional<FileDiff>& answer() const { return _read.value(); }
    [[nodiscard]] std::optional<QString> failure() const { return errorTextOf(_read.failure()); }
    [[nodiscard]] PatchBlock* block() const;

Q_SIGNALS:
    void loaded();

private:
    void render();
    [[nodiscard]] QWidget* content();
    qint64 _number;
    QString _path;
    Reading<FileDiff> _read;
    QWidget* _body = nullptr;
    quint64 _shown = 0;
};

}  // namespace quandrel
