#include "models/oracle_records.h"

namespace quandrel {

void OracleChatTerms::store(const QString& jobId, std::vector<OracleTerm> terms) {
    for (auto& entry : _jobs) {
        if (entry.first == jobId) {
            entry.second = std::move(terms);
            return;
        }
    }
    _jobs.emplace_back(jobId, std::move(terms));
    while (_jobs.size() > kMaxJobs) _jobs.pop_front();
}

std::optional<std::vector<OracleTerm>> OracleChatTerms::take(const QString& jobId) {
    for (auto it = _jobs.begin(); it != _jobs.end(); ++it) {
        if (it->first == jobId) {
            auto terms = std::move(it->second);
            _jobs.erase(it);
            return terms;
        }
    }
    return std::nullopt;
}

const std::vector<OracleTerm>* OracleChatTerms::peek(const QString& jobId) const {
    for (const auto& entry : _jobs) {
        if (entry.first == jobId) return &entry.second;
    }
    return nullptr;
}

}  // namespace quandrel
