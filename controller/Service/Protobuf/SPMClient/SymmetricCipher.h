#pragma once

#include <string>

// The reply cipher of the central server protocol (AES-128-CBC, PKCS#7
// padding). Key and IV come from the protocol settings when the object is
// made; each user builds one for one operation.
class CSymmetricCipher {
public:
    CSymmetricCipher();

    // Appends the plain bytes of `cipherText` to `plain`. 0 on success; 1 when
    // the key or IV is unusable, or the text does not decipher (bad length,
    // bad padding). On failure `plain` may hold the bytes deciphered so far.
    int Decrypt(const std::string& cipherText, std::string& plain) const;

    // Replaces `cipherText` with the enciphered `plain`. 0 or 1 as Decrypt.
    int Encrypt(const std::string& plain, std::string& cipherText) const;

    // Enciphers `plain` and replaces `text` with the Base64 text of the
    // cipher bytes. 0 or 1 as Decrypt; `text` is untouched on failure.
    int EncryptToBase64(const std::string& plain, std::string& text) const;

    void SetKeyAndIv(const std::string& key, const std::string& iv);
    const std::string& GetKey() const { return m_key; }
    const std::string& GetIv() const { return m_iv; }

private:
    std::string m_key;
    std::string m_iv;
};
