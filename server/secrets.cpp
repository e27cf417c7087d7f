/*
 * Makes random tokens and SHA-256 digests, both returned as lowercase hex; a failing system or
 * OpenSSL call throws std::runtime_error rather than returning a string.
 */
#include "server/secrets.h"

#include <array>
#include <openssl/evp.h>
#include <stdexcept>
#include <sys/random.h>

namespace board {

namespace {

std::string hex(const unsigned char* bytes, size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        // High half first: the byte 0x3f gives "3f".
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

} // namespace

std::string new_token() {
    std::array<unsigned char, 32> bytes{};
    size_t filled = 0;
    // getrandom may return fewer bytes than asked, so the loop goes on from `filled` until the
    // array is full.
    while (filled < bytes.size()) {
        ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) throw std::runtime_error("no random source for a token");
        filled += static_cast<size_t>(got);
    }
    return hex(bytes.data(), bytes.size());
}

std::string sha256_hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr))
        throw std::runtime_error("SHA-256 failed");
    return hex(digest.data(), length);
}

} // namespace board
