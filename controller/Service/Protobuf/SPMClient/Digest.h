#pragma once

#include <string>

// Digest and Base64 of the log-in to the central server.

// MD5 (RFC 1321) of the bytes up to the first zero byte, as 32 upper-case
// hexadecimal digits. Empty only when the digest is not available.
std::string Md5UpperHex(const char* text);
std::string Md5UpperHex(const std::string& text);

// Base64 (RFC 4648, padded, no line breaks) of `length` bytes. On success
// `*text` is a zero-terminated text the caller frees with free(), and the
// result is its length; -1 (with `*text` untouched) otherwise.
int Base64Encode(const unsigned char* data, int length, char** text);

// Decodes Base64 up to the zero byte or up to a group that starts with a
// character outside the alphabet. Replaces `out` and returns its length;
// -1 (with `out` emptied) on a malformed group.
int Base64Decode(const char* text, std::string& out);
