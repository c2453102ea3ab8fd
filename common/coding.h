// Little-endian fields of the binary index files, written and read one by
// one, never as a dump of a struct's memory.
#pragma once

#include <cstdint>
#include <string>

void PutU16(std::string& out, uint16_t value);
void PutU32(std::string& out, uint32_t value);
uint16_t GetU16(const unsigned char* in);
uint32_t GetU32(const unsigned char* in);
