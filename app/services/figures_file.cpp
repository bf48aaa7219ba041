#include "services/figures_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/user_files.h"

namespace quandrel {
namespace {

// The first line tells the body's length and digest, so a file cut or changed anywhere is told
// from a whole one.
const QByteArray kFiguresMagic = QByteArrayLiteral("quandrel-figures 1");

QByteArray figuresDigest(const QByteArray& body) {
    return QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
}

}  // namespace

QString FiguresFile::defaultPath() {
    return UserFiles::folder() + QStringLiteral("/figures.cache");
}

std::optional<FiguresFile::Contents> FiguresFile::read() const {
    QFile file(_path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes) return std::nullopt;
    const QByteArray bytes = file.readAll();
    const qsizetype newline = bytes.indexOf('\n');
    if (newline < 0) return std::nullopt;
    const QList<QByteArray> head = bytes.left(newline).split(' ');
    if (head.size() != 4 || head[0] + ' ' + head[1] != kFiguresMagic) return std::nullopt;
    bool ok = false;
    const qint64 length = head[2].toLongLong(&ok);
    const QByteArray body = bytes.mid(newline + 1);
    if (!ok || length != body.size() || head[3] != figuresDigest(body)) return std::nullopt;
    try {
        const Json doc = parseJson(body);
        if (!doc.is_object()) return std::nullopt;
        const auto owner = doc.find("owner");
        const auto parts = doc.find("parts");
        if (owner == doc.end() || !owner->is_string() || parts == doc.end() || !parts->is_object()) return std::nullopt;
        Contents contents;
        contents.owner = toQString(*owner);
        for (auto it = parts->begin(); it != parts->end(); ++it)
            contents.entries.emplace(QString::fromStdString(it.key()), it.value());
        return contents;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool FiguresFile::write(const QString& owner, const std::map<QString, QByteArray>& entryTexts) const {
    QByteArray body = "{\"owner\":" + dumpJson(Json(fromQString(owner))) + ",\"parts\":{";
    bool first = true;
    for (const auto& [part, text] : entryTexts) {
        if (!first) body += ',';
        first = false;
        body += dumpJson(Json(fromQString(part))) + ':' + text;
    }
    body += "}}";
    const QByteArray bytes = kFiguresMagic + ' ' + QByteArray::number(body.size()) + ' ' + figuresDigest(body) + '\n' + body;
    QDir().mkpath(QFileInfo(_path).absolutePath());
    // A person's figures: the owner's alone, also when an older file was made otherwise.
    if (!UserFiles::ownerOnlyFile(_path)) return false;
    // Written over in place and cut to length: no temporary file, no wait for the disk.
    QFile file(_path);
    if (!file.open(QIODevice::ReadWrite)) return false;
    const bool written = file.write(bytes) == bytes.size() && file.resize(bytes.size());
    file.close();
    return written;
}

void FiguresFile::remove() const { QFile::remove(_path); }

}  // namespace quandrel
