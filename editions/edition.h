// The edition this program is built as, chosen at build time. Code that
// behaves differently per edition branches on this constant.
#pragma once

#ifndef FOSSIK_EDITION
#define FOSSIK_EDITION 430
#endif

constexpr int edition = FOSSIK_EDITION;
static_assert(edition == 430, "this code base builds edition 4.30");
