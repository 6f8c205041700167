// The shared engine framework: feeding in pieces, reset and clone rules, memory, stream and
// file input, the misuse errors with their messages, the result's views and the converters.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "digest/HashExceptions.h"
#include "tests/digest/EngineParam.h"

namespace keyloom {
namespace {

// Seeded generator, so every run of a test hashes the same bytes. Tests use different seeds to get
// different data.
THashBytes RandomBytes(std::size_t n, std::uint32_t seed) {
  std::mt19937 random(seed);
  THashBytes bytes(n);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

// Copies count bytes starting at start. The caller must keep start + count within the array.
THashBytes Slice(const THashBytes& bytes, std::size_t start, std::size_t count) {
  return THashBytes(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                    bytes.begin() + static_cast<std::ptrdiff_t>(start + count));
}

// Runs `action` and returns the message of the EHashException it raises, checking its kind.
template <typename Expected>
std::string MessageOf(const std::function<void()>& action) {
  // Expected is caught first. Any other std::exception turns into a "wrong exception: ..." string,
  // and no throw turns into "nothing raised". A mismatch therefore appears as a string difference
  // in EXPECT_EQ instead of stopping the test.
  try {
    action();
  } catch (const Expected& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return std::string("wrong exception: ") + e.what();
  }
  return "nothing raised";
}

// Parameterized over every catalogue entry. Each test below runs once per engine.
class EachEngine : public ::testing::TestWithParam<THashEngineInfo> {};

// Digest and block lengths in bytes as RFC 1321, FIPS 180-4 (section 1) and FIPS 202
// (section 6.1, the rate) give them.
struct PublishedSizes {
  // Matched against THashEngineInfo::StandardName.
  const char* standard_name;
  std::int32_t digest;
  std::int32_t block;
};
// The SHA-3 block is the rate: for SHA3-256 it is (1600 - 2 * 256) / 8 = 136 bytes, and for
// SHA3-512 it is (1600 - 1024) / 8 = 72.
constexpr PublishedSizes kPublishedSizes[] = {
    {"MD5", 16, 64},       {"SHA-0", 20, 64},     {"SHA-1", 20, 64},
    {"SHA-256", 32, 64},   {"SHA-384", 48, 128},  {"SHA-512", 64, 128},
    {"SHA3-256", 32, 136}, {"SHA3-384", 48, 104}, {"SHA3-512", 64, 72},
};

TEST_P(EachEngine, SizesNameAndKind) {
  const THashEngineInfo& kind = GetParam();
  const IDigestPtr engine = kind.Create();
  // The name an engine reports must equal the ClassName its catalogue entry records.
  EXPECT_EQ(engine->AlgorithmName().Bytes(), kind.ClassName);
  const auto published =
      std::find_if(std::begin(kPublishedSizes), std::end(kPublishedSizes),
                   [&](const PublishedSizes& p) { return kind.StandardName == p.standard_name; });
  // ASSERT, not EXPECT: without a published row, the two reads through published below would
  // dereference the end iterator.
  ASSERT_NE(published, std::end(kPublishedSizes)) << kind.StandardName;
  EXPECT_EQ(kind.DigestLength, published->digest);
  EXPECT_EQ(kind.BlockLength, published->block);
  EXPECT_EQ(engine->DigestLength(), kind.DigestLength);
  EXPECT_EQ(engine->BlockLength(), kind.BlockLength);
  // A new engine starts with a 65536-byte buffer. Other tests rely on this after changing the size
  // on a clone or after a rejected setter call.
  EXPECT_EQ(engine->BufferSize(), 65536);
  // Every engine can be viewed through all three interfaces.
  EXPECT_NE(std::dynamic_pointer_cast<ICryptoDigest>(engine), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<IBlockDigest>(engine), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<IBlockTransform>(engine), nullptr);
}

TEST_P(EachEngine, DigestDoesNotDependOnHowTheInputIsCut) {
  const IDigestPtr engine = GetParam().Create();
  const THashBytes message = RandomBytes(5000, 1);
  const THashBytes whole = engine->DigestOfBytes(message)->CopyBytes();

  // Piece sizes around a 64-byte block: one short of it, exactly one, one over, and a size
  // spanning many blocks. The last piece is trimmed to what remains of the 5000 bytes.
  for (std::size_t piece : {1, 63, 64, 65, 1000}) {
    engine->Reset();
    for (std::size_t at = 0; at < message.size(); at += piece) {
      engine->AddBytes(message, at, std::min(piece, message.size() - at));
      engine->AddBytes(THashBytes());    // an empty array changes nothing
      engine->AddBytes(message, at, 0);  // nor does a count of zero
    }
    EXPECT_EQ(engine->FinishDigest()->CopyBytes(), whole) << "pieces of " << piece;
  }
}

// The empty digest is taken twice, once from DigestOfBytes and once from a plain Reset followed by
// Finish, and the two must agree.
TEST_P(EachEngine, FinishingResetsTheEngine) {
  const IDigestPtr engine = GetParam().Create();
  const THashBytes empty = engine->DigestOfBytes(THashBytes())->CopyBytes();
  engine->Reset();
  EXPECT_EQ(engine->FinishDigest()->CopyBytes(), empty);
  engine->Reset();
  engine->AddBytes(RandomBytes(300, 2));
  const THashBytes first = engine->FinishDigest()->CopyBytes();
  // The first FinishDigest left the engine reset, so finishing at once again hashes nothing.
  EXPECT_EQ(engine->FinishDigest()->CopyBytes(), empty) << "finishing again at once";
  engine->AddBytes(RandomBytes(300, 2));
  // Feeding the same 300 bytes after that gives the first digest again. Finishing leaves a
  // reusable engine, not a spent one.
  EXPECT_EQ(engine->FinishDigest()->CopyBytes(), first);
}

// Changing the clone's buffer size and feeding it other bytes must change neither the origin's
// state nor its buffer size.
TEST_P(EachEngine, FeedingACloneLeavesItsOriginAlone) {
  const IDigestPtr engine = GetParam().Create();
  const THashBytes message = RandomBytes(777, 3);
  const THashBytes whole = engine->DigestOfBytes(message)->CopyBytes();
  engine->Reset();
  engine->AddBytes(message, 0, 300);
  const IDigestPtr clone = engine->Clone();
  clone->SetBufferSize(10);
  clone->AddBytes(RandomBytes(1000, 4));  // different bytes into the clone only
  engine->AddBytes(message, 300);
  EXPECT_EQ(engine->BufferSize(), 65536);
  EXPECT_EQ(engine->FinishDigest()->CopyBytes(), whole);
}

TEST_P(EachEngine, MemoryStreamAndFileInputMatchBytes) {
  const IDigestPtr engine = GetParam().Create();
  const THashBytes data = RandomBytes(3000, 5);
  // A 7-byte buffer forces many small reads on the stream and file paths below.
  engine->SetBufferSize(7);

  EXPECT_EQ(engine->DigestOfMemory(data.data(), 3000)->CopyBytes(),
            engine->DigestOfBytes(data)->CopyBytes());
  engine->Reset();
  // A null block with a count of 100 feeds nothing, so the digest equals that of the empty input.
  engine->AddMemory(nullptr, 100);  // an absent block feeds nothing
  EXPECT_EQ(engine->FinishDigest()->CopyBytes(), engine->DigestOfBytes({})->CopyBytes());

  TBytesStream stream(std::string(data.begin(), data.end()));
  // Stream input starts at the current position: after Seek(100), a count of 250 reads bytes 100
  // to 349.
  stream.Seek(100);
  EXPECT_EQ(engine->DigestOfStream(&stream, 250)->CopyBytes(),
            engine->DigestOfBytes(Slice(data, 100, 250))->CopyBytes());

  // The file name includes the class name, so parameterized runs use separate files.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("keyloom_digest_" + std::string(GetParam().ClassName) + ".bin");
  {
    // The inner scope closes the ofstream, which flushes the file before DigestOfFile reads it.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), 3000);
  }
  const ByteString name(path.string(), kUtf8CodePage);
  // DigestOfFile(name, start, count): a count of -1 reads from start to the end, so start 1000
  // gives the last 2000 bytes.
  EXPECT_EQ(engine->DigestOfFile(name, 0, -1)->CopyBytes(),
            engine->DigestOfBytes(data)->CopyBytes());
  EXPECT_EQ(engine->DigestOfFile(name, 1000, -1)->CopyBytes(),
            engine->DigestOfBytes(Slice(data, 1000, 2000))->CopyBytes());
  EXPECT_EQ(engine->DigestOfFile(name, 10, 1234)->CopyBytes(),
            engine->DigestOfBytes(Slice(data, 10, 1234))->CopyBytes());
  // Back to the large buffer. A 1-byte read at offset 2999 takes only the file's last byte.
  engine->SetBufferSize(65536);
  EXPECT_EQ(engine->DigestOfFile(name, 2999, 1)->CopyBytes(),
            engine->DigestOfBytes(Slice(data, 2999, 1))->CopyBytes());
  std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Engines, EachEngine, ::testing::ValuesIn(HashEngines),
                         [](const ::testing::TestParamInfo<THashEngineInfo>& info) {
                           return std::string(info.param.ClassName);
                         });

// Asking for 0 bytes feeds nothing, even mid-stream. At the end of the stream, -1 and 0 both feed
// nothing instead of throwing. Compare the errors test, where asking for more than is left throws.
TEST(Stream, CountZeroAndReadsAtTheEndFeedNothing) {
  TSHA2_256 engine;
  const THashBytes empty = engine.DigestOfBytes({})->CopyBytes();
  TBytesStream stream("0123456789");
  stream.Seek(3);
  EXPECT_EQ(engine.DigestOfStream(&stream, 0)->CopyBytes(), empty);
  stream.Seek(stream.Size());
  EXPECT_EQ(engine.DigestOfStream(&stream, -1)->CopyBytes(), empty);
  EXPECT_EQ(engine.DigestOfStream(&stream, 0)->CopyBytes(), empty);
}

// A block engine that keeps THash's Clone, as the abstract bases do.
class TTestBlockHash final : public TSHA2_256Base {
 public:
  // Gets its block function from the SHA-256 base. It returns 32 zero bytes as its digest and does
  // not override Clone, so the inherited Clone is the one exercised.
  TTestBlockHash() : TSHA2_256Base(32) {}
  ByteString AlgorithmName() const override { return "TTestBlockHash"; }

 protected:
  THashBytes ReadOutDigest() override { return THashBytes(32); }
};

TEST(Errors, MessagesAndKindsAreExact) {
  TSHA1 engine;
  TBytesStream ten("0123456789");
  ten.Seek(4);

  // A null encoding or stream is reported with the parameter's name in the message.
  EXPECT_EQ(MessageOf<EArgumentNilHashException>([] { TextToBytes("abc", nullptr); }),
            "AEncoding cannot be nil");
  EXPECT_EQ(MessageOf<EArgumentNilHashException>([] { BytesToText({1}, nullptr); }),
            "AEncoding cannot be nil");
  EXPECT_EQ(MessageOf<EArgumentNilHashException>([&] { engine.AddText("abc", nullptr); }),
            "AEncoding cannot be nil");
  EXPECT_EQ(MessageOf<EArgumentNilHashException>([&] { engine.AddStream(nullptr, -1); }),
            "AStream cannot be nil");
  EXPECT_EQ(MessageOf<EArgumentNilHashException>([&] { engine.DigestOfStream(nullptr, 5); }),
            "AStream cannot be nil");
  // After Seek(4) only 6 bytes remain, so a request for 7 is out of range.
  EXPECT_EQ(MessageOf<EIndexOutOfRangeHashException>([&] { engine.AddStream(&ten, 7); }),
            "Cannot read beyond stream end");
  // Zero and negative sizes are both rejected.
  EXPECT_EQ(MessageOf<EArgumentHashException>([&] { engine.SetBufferSize(0); }),
            "BufferSize must be greater than zero");
  EXPECT_EQ(MessageOf<EArgumentHashException>([&] { engine.SetBufferSize(-1); }),
            "BufferSize must be greater than zero");
  // The rejected setter calls left the buffer size at its default.
  EXPECT_EQ(engine.BufferSize(), 65536);
  // A missing file raises EArgumentHashException, with the quoted file name in its message.
  EXPECT_EQ(MessageOf<EArgumentHashException>(
                [&] { engine.DigestOfFile("/nonexistent/keyloom.bin", 0, -1); }),
            "File \"/nonexistent/keyloom.bin\" not found");
  // The message names the engine through its AlgorithmName.
  EXPECT_EQ(MessageOf<ENotImplementedHashException>([] { TTestBlockHash().Clone(); }),
            "Clone function not implemented for \"TTestBlockHash\" hash");
  // An MD5 result has 16 bytes, so viewing it as a 4-byte integer fails.
  EXPECT_EQ(
      MessageOf<EInvalidOperationHashException>([&] { TMD5().DigestOfBytes({})->AsUInt32(); }),
      "The size of the byte array (16) and integer type (4) have to match.");

  try {
    // A second throw, to check the kind name and that EHashException is also an Exception.
    TTestBlockHash().Clone();
  } catch (const EHashException& e) {
    EXPECT_STREQ(e.KindName(), "ENotImplementedHashException");
    EXPECT_NE(dynamic_cast<const Exception*>(&e), nullptr);
  }
}

// The engine is fed "ab", then two calls fail their checks, then "c" is fed. The result equals the
// MD5 of "abc" from the vector table, so the failed calls fed nothing.
TEST(Errors, FailedChecksLeaveTheEngineAsItWas) {
  TMD5 engine;
  engine.Reset();
  engine.AddBytes({'a', 'b'});
  EXPECT_THROW(engine.DigestOfText("xyz", nullptr), EArgumentNilHashException);
  TBytesStream ten("0123456789");
  // The stream holds 10 bytes, so a request for 11 fails before anything is read.
  EXPECT_THROW(engine.AddStream(&ten, 11), EIndexOutOfRangeHashException);
  engine.AddBytes({'c'});
  EXPECT_EQ(engine.FinishDigest()->HexText(false).Bytes(), "900150983CD24FB0D6963F7D28E17F72");
}

// With dashes, each pair of bytes gets a separator between them: 16 bytes give 32 hex digits plus
// 15 dashes, 47 characters. One byte has no dash, and no bytes give the empty string.
TEST(Result, HexTextRenderings) {
  EXPECT_EQ(THashResult({0x0F}).HexText(false).Bytes(), "0F");
  EXPECT_EQ(THashResult({0x0F}).HexText(true).Bytes(), "0F");
  EXPECT_EQ(THashResult({0x01, 0xAB}).HexText(true).Bytes(), "01-AB");
  EXPECT_EQ(THashResult({0x01, 0xAB}).HexText(false).Bytes(), "01AB");
  EXPECT_EQ(THashResult({}).HexText(true).Bytes(), "");
  EXPECT_EQ(THashResult({}).HexText(false).Bytes(), "");
  const THashBytes sixteen(16, 0xC5);
  EXPECT_EQ(THashResult(sixteen).HexText(true).Length(), 47u);
  EXPECT_EQ(THashResult(sixteen).HexText(false).Length(), 32u);
  EXPECT_EQ(DashedHex({0x00, 0x9A, 0xFF}).Bytes(), "00-9A-FF");
}

// The first byte is the most significant. FF FF FF FE read as a signed 32-bit value is -2 in two's
// complement.
TEST(Result, IntegerViewsReadBigEndianAndCheckTheSize) {
  EXPECT_EQ(THashResult({0x9C}).AsUInt8(), 0x9C);
  EXPECT_EQ(THashResult({0x12, 0x34}).AsUInt16(), 0x1234);
  EXPECT_EQ(THashResult({0x12, 0x34, 0x56, 0x78}).AsUInt32(), 0x12345678U);
  EXPECT_EQ(THashResult({0xFF, 0xFF, 0xFF, 0xFE}).AsInt32(), -2);
  EXPECT_EQ(THashResult({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}).AsUInt64(),
            0x0123456789ABCDEFULL);
  const THashResult four({1, 2, 3, 4});
  // The message gives the byte count first and the integer size second. Even an empty result is
  // rejected for a 4-byte view.
  EXPECT_EQ(MessageOf<EInvalidOperationHashException>([&] { four.AsUInt8(); }),
            "The size of the byte array (4) and integer type (1) have to match.");
  EXPECT_EQ(MessageOf<EInvalidOperationHashException>([&] { four.AsUInt16(); }),
            "The size of the byte array (4) and integer type (2) have to match.");
  EXPECT_EQ(MessageOf<EInvalidOperationHashException>([&] { four.AsUInt64(); }),
            "The size of the byte array (4) and integer type (8) have to match.");
  EXPECT_EQ(MessageOf<EInvalidOperationHashException>([] { THashResult({}).AsInt32(); }),
            "The size of the byte array (0) and integer type (4) have to match.");
}

// A length difference fails in either order, and a difference in any byte fails. Two empty results
// are the same.
TEST(Result, SameAsNeedsEqualLengthAndBytes) {
  const THashResult abc({1, 2, 3});
  EXPECT_TRUE(abc.SameAs(THashResult({1, 2, 3})));
  EXPECT_FALSE(abc.SameAs(THashResult({1, 2})));
  EXPECT_FALSE(THashResult({1, 2}).SameAs(abc));
  EXPECT_FALSE(abc.SameAs(THashResult({1, 2, 4})));
  EXPECT_FALSE(abc.SameAs(THashResult({0, 2, 3})));
  EXPECT_TRUE(THashResult({}).SameAs(THashResult({})));
  EXPECT_FALSE(THashResult({}).SameAs(THashResult({0})));
}

TEST(Result, HashCodeOfTheBase64OfTheDecodedText) {
  // 0x01 0xAB decodes to U+0001 U+FFFD, whose UTF-8 bytes have the Base64 form "Ae+/vQ==",
  // upper-cased "AE+/VQ=="; the rotate-and-xor of those eight characters is 349847940.
  EXPECT_EQ(THashResult({0x01, 0xAB}).HashCode(), 349847940);
  // An empty result gives 0.
  EXPECT_EQ(THashResult({}).HashCode(), 0);
  // Base64 padding: 2 input bytes give one '=', 1 byte gives two, 3 bytes give none.
  EXPECT_EQ(Base64Encode("Ma"), "TWE=");
  EXPECT_EQ(Base64Encode("M"), "TQ==");
  EXPECT_EQ(Base64Encode("Man"), "TWFu");
}

TEST(Converters, ByteOrderCopiesAgreeAlignedOrNot) {
  const std::uint32_t words32[2] = {0x01020304U, 0xA0B0C0D0U};
  // The 8-byte alignment lets whole-word counts take the word path, so the byte-by-byte cases
  // below are checked against it.
  alignas(8) std::uint8_t out[9] = {};
  CopyBigEndian32(words32, 0, out, 0, 8);
  EXPECT_EQ(THashBytes(out, out + 8), (THashBytes{1, 2, 3, 4, 0xA0, 0xB0, 0xC0, 0xD0}));
  // The little-endian copy reverses the bytes of each word.
  CopyLittleEndian32(words32, 0, out, 0, 8);
  EXPECT_EQ(THashBytes(out, out + 8), (THashBytes{4, 3, 2, 1, 0xD0, 0xC0, 0xB0, 0xA0}));

  // A count that is not whole words takes the byte-by-byte path: the word's three bytes
  // of lowest address (on a little-endian host its low-order bytes) land where big-endian
  // order puts them, position 0 (its most significant byte) stays untouched. On a big-endian
  // host the bytes are in that order already and go straight across.
  std::uint8_t partial[4] = {};
  CopyBigEndian32(words32, 0, partial, 0, 3);
  EXPECT_EQ(THashBytes(partial, partial + 4), std::endian::native == std::endian::little
                                                  ? (THashBytes{0, 2, 3, 4})
                                                  : (THashBytes{1, 2, 3, 0}));
  // An unaligned destination index also goes byte by byte and agrees with the word path.
  std::uint8_t shifted[12] = {};
  CopyBigEndian32(words32, 0, shifted, 4, 8);
  EXPECT_EQ(THashBytes(shifted + 4, shifted + 12),
            (THashBytes{1, 2, 3, 4, 0xA0, 0xB0, 0xC0, 0xD0}));

  // CopyBigEndian64 is used in both directions, words to bytes and then bytes back to a word, and
  // the round trip must give back the original word.
  const std::uint64_t word64 = 0x0102030405060708ULL;
  alignas(8) std::uint8_t bytes64[8] = {};
  CopyBigEndian64(&word64, 0, bytes64, 0, 8);
  EXPECT_EQ(THashBytes(bytes64, bytes64 + 8), (THashBytes{1, 2, 3, 4, 5, 6, 7, 8}));
  std::uint64_t back = 0;
  CopyBigEndian64(bytes64, 0, &back, 0, 8);
  EXPECT_EQ(back, word64);
  CopyLittleEndian64(&word64, 0, bytes64, 0, 8);
  EXPECT_EQ(THashBytes(bytes64, bytes64 + 8), (THashBytes{8, 7, 6, 5, 4, 3, 2, 1}));
}

// A 4-byte buffer is one block. TakeFrom copies up to count bytes from input[start], never more
// than the buffer has room for, and advances start and count. It returns true only when the buffer
// has become full.
TEST(Buffer, TakeFromDrainAndClear) {
  THashBuffer buffer(4);
  const std::uint8_t input[6] = {1, 2, 3, 4, 5, 6};
  std::size_t start = 0, count = 0;
  std::uint64_t total = 0;
  // With a count of 0, nothing is copied and false is returned.
  EXPECT_FALSE(buffer.TakeFrom(input, 6, start, count, total));  // count 0: nothing
  count = 3;
  EXPECT_FALSE(buffer.TakeFrom(input, 0, start, count, total));  // empty input: nothing
  EXPECT_EQ(buffer.Fill, 0);
  // Three bytes (1, 2, 3) fit without filling the buffer, so it returns false with Fill at 3.
  EXPECT_FALSE(buffer.TakeFrom(input, 6, start, count, total));
  EXPECT_EQ(buffer.Fill, 3);
  count = 3;
  // One byte of room remains, so only byte 4 is taken, leaving start at 4 and count at 2. The
  // block is now full and the call returns true.
  EXPECT_TRUE(buffer.TakeFrom(input, 6, start, count, total));
  EXPECT_EQ(start, 4u);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(total, 4u);
  // Drain returns the full block and empties the buffer.
  EXPECT_EQ(buffer.Drain(), (THashBytes{1, 2, 3, 4}));
  EXPECT_EQ(buffer.Fill, 0);
  count = 1;
  buffer.TakeFrom(input, 6, start, count, total);
  // A part-filled block is padded with zeros up to the block size.
  EXPECT_EQ(buffer.DrainZeroPadded(), (THashBytes{5, 0, 0, 0}));
  count = 1;
  buffer.TakeFrom(input, 6, start, count, total);
  // ClearBuffer zeroes the bytes as well as Fill, so byte 6 is gone.
  buffer.ClearBuffer();
  EXPECT_EQ(buffer.Fill, 0);
  EXPECT_EQ(buffer.Bytes, (THashBytes{0, 0, 0, 0}));
}

}  // namespace
}  // namespace keyloom
