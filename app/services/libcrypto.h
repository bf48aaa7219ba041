#pragma once
// libcrypto, opened on first use instead of linked. Linked, its loading and its thousands of
// symbol bindings came before the window's first frame, for two rare tasks: the Steam login's
// RSA and the update manifest's signature. Qt's TLS opens the same library on its own thread.
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

namespace quandrel::libcrypto {

#define QUANDREL_LIBCRYPTO_FUNCTIONS(X)                                                                     \
    X(BN_CTX_free) X(BN_CTX_new) X(BN_add) X(BN_cmp) X(BN_dec2bn) X(BN_free) X(BN_hex2bn) X(BN_is_one)     \
    X(BN_is_zero) X(BN_lebin2bn) X(BN_mod_add) X(BN_mod_exp) X(BN_mod_inverse) X(BN_mod_mul) X(BN_mod_sqr) \
    X(BN_mod_sub) X(BN_new) X(BN_num_bits) X(BN_rshift1) X(BN_set_bit) X(BN_set_word) X(BN_sub)            \
    X(BN_sub_word) X(BN_value_one) X(ERR_clear_error) X(EVP_DigestVerify) X(EVP_DigestVerifyInit)          \
    X(EVP_MD_CTX_free) X(EVP_MD_CTX_new) X(EVP_PKEY_CTX_free) X(EVP_PKEY_CTX_new)                          \
    X(EVP_PKEY_CTX_new_from_name) X(EVP_PKEY_CTX_set_rsa_padding) X(EVP_PKEY_encrypt)                      \
    X(EVP_PKEY_encrypt_init) X(EVP_PKEY_free) X(EVP_PKEY_fromdata) X(EVP_PKEY_fromdata_init)               \
    X(EVP_PKEY_new_raw_public_key) X(OSSL_PARAM_BLD_free) X(OSSL_PARAM_BLD_new) X(OSSL_PARAM_BLD_push_BN)  \
    X(OSSL_PARAM_BLD_to_param) X(OSSL_PARAM_free)

// The functions the app calls, typed by the headers' own declarations.
struct Functions {
#define QUANDREL_LIBCRYPTO_POINTER(name) decltype(&::name) name = nullptr;
    QUANDREL_LIBCRYPTO_FUNCTIONS(QUANDREL_LIBCRYPTO_POINTER)
#undef QUANDREL_LIBCRYPTO_POINTER
};

// Opens the library and resolves every function once, from any thread; null when the library
// or any of the functions is missing.
[[nodiscard]] const Functions* functions();

}  // namespace quandrel::libcrypto
