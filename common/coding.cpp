// Little-endian fields of the binary index files.
#include "common/coding.h"

void PutU16(std::string& out, uint16_t value) {
  out.push_back(char(value & 0xFF));
  out.push_back(char(value >> 8));
}

void PutU32(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(char((value >> shift) & 0xFF));
}

uint16_t GetU16(const unsigned char* in) { return uint16_t(in[0] | (in[1] << 8)); }

uint32_t GetU32(const unsigned char* in) {
  // Each byte is widened to uint32_t before its shift, since a promoted int holding 0x80 or more
  // would overflow into the sign bit when shifted by 24.
  return uint32_t(in[0]) | (uint32_t(in[1]) << 8) | (uint32_t(in[2]) << 16) |
         (uint32_t(in[3]) << 24);
}
