#pragma once
#include <QString>

namespace quandrel {

// The maker's Ed25519 public key that signs update manifests, Base64 of 32 bytes: a constant of
// the maker's build, which puts its own key here. This placeholder is [8]P for the first point P
// whose y is SHA-256("quandrel update key placeholder <n>") (n = 3), so nobody holds its private
// key and no manifest verifies until the maker's key replaces it.
inline const QString kUpdateVerifyKey = QStringLiteral("vlPv1R7gswv0Oawr9y2FJrA9RBpHyrXG7RYtqtxVe4w=");

}  // namespace quandrel
