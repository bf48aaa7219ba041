// A server answer body, decoded as the REST client decodes it, read by every answer family of
// the records' table (families added later are fed without a change here). A family may refuse
// an answer only with the reading error; anything else, or a fault, is a crash. Rows a family
// leaves out are counted in the log, which is kept quiet here: most inputs have some.
#include <QLoggingCategory>

#include "fuzz_support.h"
#include "models/record_readers.h"
#include "services/http_types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quandrel;
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("quandrel.records.warning=false"));
        return true;
    }();
    (void)quiet;
    const std::optional<Json> answer = decodeJsonBody(fuzz::bytesOf(data, size));
    if (!answer) return 0;
    for (const RecordFamily& family : recordFamilies())
        fuzz::expectOnly<JsonReadError>(family.name, [&] { family.read(*answer); });
    return 0;
}
