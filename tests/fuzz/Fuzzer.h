#pragma once

#include "tests/support/TestSupport.h"

// Checks what must hold for any input, and answers whether the parser accepted this one.
using FuzzTarget = std::function<bool(std::string_view input)>;

// Feeds mutations of the samples to the target, and stops at the first input that fails the test. A run is short and
// always the same unless TOCSIN_FUZZ_SECONDS and TOCSIN_FUZZ_SEED say otherwise; scripts/fuzz.sh sets them.
void Fuzz(std::vector<std::string> samples, const FuzzTarget& target);

// The same for a parser of UTF-16, which gets unpaired surrogates too.
void FuzzText(std::initializer_list<std::wstring_view> samples, const std::function<bool(const CStringW&)>& target);

std::string BytesOf(std::span<const BYTE> bytes);
std::string BytesOf(std::wstring_view text);
std::span<const BYTE> AsBytes(std::string_view input);
