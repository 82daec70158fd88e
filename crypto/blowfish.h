#pragma once
// Blowfish block cipher (64-bit block, 16 rounds) and the buffer wrappers
// that encipher our stored data: electronic codebook, each block's two 32-bit
// halves read little-endian.

#include <cstdint>

struct BLOWFISH_CTX {
    uint32_t P[16 + 2];
    uint32_t S[4][256];
};

// The standard key schedule. The key is used cyclically over 72 bytes: a
// shorter key is repeated, bytes after the 72nd are ignored. A keyLen of 0 or
// less reads nothing from key (it may be null) and leaves P at its initial
// values before the expansion, which is the schedule of the one-byte key {0}.
void Blowfish_Init(BLOWFISH_CTX* ctx, const unsigned char* key, int keyLen);
// One block in place. The halves are plain 32-bit values: a published test
// vector's bytes 0-3 read big-endian give *xl.
void Blowfish_Encrypt(BLOWFISH_CTX* ctx, uint32_t* xl, uint32_t* xr);
void Blowfish_Decrypt(BLOWFISH_CTX* ctx, uint32_t* xl, uint32_t* xr);

void bf_setPwd(BLOWFISH_CTX* ctx, const unsigned char* pwd, int len);
// In place; a length that is not a multiple of 8 still processes the whole last block,
// so buf must reach the next multiple of 8 of len. A len of 0 or less changes nothing.
// Blocks are enciphered four side by side, which is what makes long buffers
// fast; the bytes are those of one block after the other.
void bf_encrypt(BLOWFISH_CTX* ctx, unsigned char* buf, int len);
void bf_decrypt(BLOWFISH_CTX* ctx, unsigned char* buf, int len);
