#include "platform/crypto/Aes256Cbc.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace orb {
namespace {

// Saves are enciphered on the writer's thread, which may still be at work while the process ends. OpenSSL
// would tear itself down among the exit handlers, under that thread's feet; started here, before main and
// before curl starts it, it stays up until the process is gone.
const bool kCipherLibraryStaysUp = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

constexpr std::size_t kBlock = 16;

// One pass through EVP in either direction; the context is freed on every path by its owner.
std::optional<std::vector<std::uint8_t>> Run(bool encrypt, const Aes256Cbc::Key& key, const Aes256Cbc::Iv& iv,
                                             std::span<const std::uint8_t> input) {
    if (input.size() > static_cast<std::size_t>(INT_MAX) - kBlock) {
        return std::nullopt;
    }
    Context context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                                      encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> output(input.size() + kBlock);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int finished = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finished) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(written + finished));
    return output;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> Aes256Cbc::Encrypt(const Key& key, const Iv& iv,
                                                            std::span<const std::uint8_t> plain) {
    return Run(true, key, iv, plain);
}

std::optional<std::vector<std::uint8_t>> Aes256Cbc::Decrypt(const Key& key, const Iv& iv,
                                                            std::span<const std::uint8_t> cipher) {
    if (cipher.empty() || cipher.size() % kBlock != 0) {
        return std::nullopt;
    }
    return Run(false, key, iv, cipher);
}

}  // namespace orb
