#include "screens/entry/pending/ma_file_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "l10n/pending_texts.h"
#include "platform/file_picker.h"

namespace quandrel {

MaFileRead readMaFile(const QString& path) {
    MaFileRead read;
    read.fileName = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return read;
    // one byte past the bound tells a too large file without reading it whole
    const QByteArray bytes = file.read(kMaFileMaxBytes + 1);
    if (bytes.size() > kMaFileMaxBytes) {
        read.outcome = MaFileRead::Outcome::tooLarge;
        return read;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError()) {
        read.outcome = MaFileRead::Outcome::notText;
        return read;
    }
    read.outcome = MaFileRead::Outcome::text;
    read.text = std::move(text);
    return read;
}

QCoro::Task<std::optional<QString>> pickMaFile(QWidget* over) {
    namespace pt = pendingTexts;
    FilePicker::Options options;
    options.nameFilters = {tx(pt::maFileFilter) + QStringLiteral(" (*.maFile)"), tx(pt::anyFileFilter) + QStringLiteral(" (*)")};
    co_return co_await FilePicker::openOne(over, std::move(options));
}

}  // namespace quandrel
