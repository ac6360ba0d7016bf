// The system's cryptography (bcrypt.dll): random salts and PBKDF2 with HMAC-SHA256.
#pragma once

#include "platform/portable/crypto.h"

namespace ui {

// BCryptGenRandom with the system's preferred generator, and BCryptDeriveKeyPBKDF2.
// Both throw std::runtime_error with the status when the system refuses.
rt::key_source& system_key_source();

}  // namespace ui
