/*
 * Implements the feeding and finishing shared by the digest engines. THash turns text, raw memory,
 * streams and files into AddBytes calls in bounded chunks, and its DigestOf helpers run Reset,
 * feeding and FinishDigest in that order. TBlockHash keeps a partial-block buffer and a byte
 * count: Feed tops up the buffer, compresses runs of whole blocks straight from the caller's data
 * and buffers the rest. FinishDigest pads, takes the digest from the subclass and resets;
 * AppendLengthPadding builds the 0x80, zeros and bit-length tail that subclasses can feed.
 */
#include "digest/Hash.h"

#include <algorithm>
#include <array>

#include "digest/HashExceptions.h"
#include "digest/WordOps.h"

namespace keyloom {

namespace {

// The chunk size used when the configured buffer size exceeds the input or stream size.
constexpr std::int64_t kDefaultChunk = 65536;

}  // namespace

// ---- THashBuffer ----

bool THashBuffer::TakeFrom(const std::uint8_t* input, std::size_t input_length, std::size_t& start,
                           std::size_t& count, std::uint64_t& total) {
  // Nothing to take: returns false with start, count and total untouched.
  if (input_length == 0 || count == 0) return false;
  const std::size_t room = Bytes.size() - static_cast<std::size_t>(Fill);
  // Takes all of count when it fits, otherwise just enough to fill the buffer.
  const std::size_t n = std::min(room, count);
  std::copy(input + start, input + start + n, Bytes.begin() + Fill);
  Fill += static_cast<std::int32_t>(n);
  start += n;
  count -= n;
  total += n;
  // A full buffer must be compressed before anything more is taken.
  return Fill == Capacity();
}

THashBytes& THashBuffer::Drain() {
  // Only the fill is reset; the returned bytes must be used before the next TakeFrom overwrites
  // them.
  Fill = 0;
  return Bytes;
}

THashBytes& THashBuffer::DrainZeroPadded() {
  // Zeroes only the unused tail, so a final partial block reads as data followed by zeros.
  std::fill(Bytes.begin() + Fill, Bytes.end(), std::uint8_t{0});
  Fill = 0;
  return Bytes;
}

void THashBuffer::ClearBuffer() {
  Fill = 0;
  // Also wipes the bytes, so no earlier input stays in the buffer after Reset.
  std::fill(Bytes.begin(), Bytes.end(), std::uint8_t{0});
}

// ---- THash ----

void THash::SetBufferSize(std::int32_t size) {
  if (size <= 0) throw EArgumentHashException("BufferSize must be greater than zero");
  buffer_size_ = size;
}

void THash::AddText(const ByteString& text, const TextEncoding* encoding) {
  AddBytes(TextToBytes(text, encoding));
}

void THash::AddBytes(const THashBytes& bytes) {
  AddBytes(bytes, 0, bytes.size());
}

void THash::AddBytes(const THashBytes& bytes, std::size_t start) {
  // A start equal to the size is allowed and feeds zero bytes.
  if (start > bytes.size()) {
    throw EIndexOutOfRangeHashException("Start index lies beyond the end of the byte array");
  }
  AddBytes(bytes, start, bytes.size() - start);
}

void THash::AddMemory(const void* block, std::int64_t count) {
  // A null block is ignored without error, even with a negative count.
  if (block == nullptr) return;
  if (count < 0) throw EArgumentHashException("Count of bytes cannot be negative");
  const auto* bytes = static_cast<const std::uint8_t*>(block);
  // The chunk is the buffer size unless that exceeds count, then 65536, and the work array is
  // never longer than count; e.g. buffer 65536 and count 1000 give one 1000-byte feed.
  const std::int64_t chunk = BufferSize() > count ? kDefaultChunk : BufferSize();
  THashBytes work(static_cast<std::size_t>(std::min(chunk, count)));
  std::int64_t done = 0;
  while (done < count) {
    const auto n = static_cast<std::size_t>(std::min(chunk, count - done));
    std::copy(bytes + done, bytes + done + n, work.begin());
    AddBytes(work, 0, n);
    done += static_cast<std::int64_t>(n);
  }
  // Wipes the copy of the caller's memory before the array is freed.
  digest_detail::WipeMemory(work.data(), work.size());
}

void THash::AddStream(TStream* stream, std::int64_t count) {
  if (stream == nullptr) throw EArgumentNilHashException("AStream cannot be nil");
  if (count < -1) throw EArgumentHashException("Count of bytes cannot be below -1");
  const std::int64_t position = stream->Position();
  const std::int64_t size = stream->Size();
  // A negative position or size is taken to mean the stream cannot be positioned.
  if (position < 0 || size < 0) throw EArgumentHashException("AStream cannot be positioned");
  // A counted read must end within the stream, e.g. position 90, size 100 and count 20 throws.
  if (count > -1 && position + count > size) {
    throw EIndexOutOfRangeHashException("Cannot read beyond stream end");
  }
  // Already at the end: nothing is fed.
  if (position >= size) return;

  const std::int64_t chunk = BufferSize() > size ? kDefaultChunk : BufferSize();
  THashBytes work(static_cast<std::size_t>(chunk));
  std::int64_t fed = 0;
  for (;;) {
    const std::int64_t got = stream->Read(work.data(), chunk);
    if (got < 0) {
      digest_detail::WipeMemory(work.data(), work.size());
      throw EHashException("Error reading from stream");
    }
    // In until-end mode the first short read ends the loop.
    if (count == -1) {
      AddBytes(work, 0, static_cast<std::size_t>(got));
      if (got < chunk) break;
    } else if (fed + got >= count) {
      AddBytes(work, 0, static_cast<std::size_t>(count - fed));
      break;
    } else {
      AddBytes(work, 0, static_cast<std::size_t>(got));
      fed += got;
      // A zero-byte read ends the loop so it cannot repeat forever; fewer than count bytes have
      // then been fed.
      if (got == 0) break;
    }
  }
  digest_detail::WipeMemory(work.data(), work.size());
}

void THash::AddFile(const ByteString& file_name, std::int64_t from, std::int64_t count) {
  const std::unique_ptr<TStream> file = OpenFileDenyingWriters(file_name);
  if (file == nullptr) throw EArgumentHashException("File \"" + file_name.Bytes() + "\" not found");
  // Seeking first makes AddStream's range check and count measure from `from`.
  file->Seek(from);
  AddStream(file.get(), count);
}

IDigestResultPtr THash::DigestOfText(const ByteString& text, const TextEncoding* encoding) {
  const THashBytes bytes = TextToBytes(text, encoding);
  return DigestOfBytes(bytes);
}

IDigestResultPtr THash::DigestOfBytes(const THashBytes& bytes) {
  // Reset discards earlier partial input; FinishDigest leaves the engine reset again.
  Reset();
  AddBytes(bytes);
  return FinishDigest();
}

IDigestResultPtr THash::DigestOfMemory(const void* block, std::int64_t count) {
  Reset();
  AddMemory(block, count);
  return FinishDigest();
}

IDigestResultPtr THash::DigestOfStream(TStream* stream, std::int64_t count) {
  Reset();
  AddStream(stream, count);
  return FinishDigest();
}

IDigestResultPtr THash::DigestOfFile(const ByteString& file_name, std::int64_t from,
                                     std::int64_t count) {
  Reset();
  AddFile(file_name, from, count);
  return FinishDigest();
}

IDigestPtr THash::Clone() const {
  throw ENotImplementedHashException("Clone function not implemented for \"" +
                                     AlgorithmName().Bytes() + "\" hash");
}

// ---- TBlockHash ----

TBlockHash::TBlockHash(std::int32_t digest_length, std::int32_t block_length,
                       std::int32_t buffer_size)
    : THash(digest_length, block_length), buffer_(buffer_size == -1 ? block_length : buffer_size) {}

void TBlockHash::Reset() {
  // Clears the partial block and the count so the next message starts fresh.
  buffer_.ClearBuffer();
  total_bytes_ = 0;
}

void TBlockHash::AddBytes(const THashBytes& bytes, std::size_t start, std::size_t count) {
  // Written as count > size - start so that start + count cannot overflow.
  if (start > bytes.size() || count > bytes.size() - start) {
    throw EIndexOutOfRangeHashException("Bytes to feed lie beyond the end of the byte array");
  }
  Feed(bytes.data(), bytes.size(), start, count);
}

void TBlockHash::Feed(const std::uint8_t* data, std::size_t length, std::size_t start,
                      std::size_t count) {
  // The buffer's capacity is the compression unit: one block unless the constructor got a
  // buffer_size other than -1.
  const std::int32_t block = buffer_.Capacity();
  const auto block_size = static_cast<std::size_t>(block);
  // Only a partly filled buffer is topped up; once full it is compressed before any direct block
  // so input order is kept. If it does not fill, count is now zero and nothing else runs.
  if (buffer_.Fill > 0 && buffer_.TakeFrom(data, length, start, count, total_bytes_)) {
    CompressBlock(buffer_.Drain().data(), block, 0);
  }
  // The longest run of whole blocks whose byte count still fits the int32_t parameter.
  const std::size_t max_run = static_cast<std::size_t>(INT32_MAX / block) * block_size;
  while (count >= block_size) {
    // Each run is a whole number of units capped at max_run, e.g. 64-byte blocks cap it at
    // 2147483584, and 200 bytes give one run of 192 with 8 left over.
    const std::size_t run = std::min(count - count % block_size, max_run);
    // Counted here because these bytes bypass TakeFrom, which counts the buffered ones.
    total_bytes_ += run;
    CompressBlock(data, static_cast<std::int32_t>(run), start);
    start += run;
    count -= run;
  }
  // The remainder, less than one unit, waits in the now empty buffer.
  if (count > 0) buffer_.TakeFrom(data, length, start, count, total_bytes_);
}

IDigestResultPtr TBlockHash::FinishDigest() {
  // Padding may compress further blocks, so it has to finish before the digest is read out.
  AppendPadding();
  THashBytes digest = ReadOutDigest();
  // Resetting after read-out readies the engine for the next message.
  Reset();
  return std::make_shared<THashResult>(std::move(digest));
}

void TBlockHash::AppendLengthPadding(int field_width, bool big_endian) {
  // Read before any padding is fed, since feeding the padding raises total_bytes_.
  const std::uint64_t total = total_bytes_;
  // Bit length as 128 bits: low_bits is the byte count times 8, high_bits the top three bits that
  // the shift drops.
  const std::uint64_t low_bits = total << 3;
  const std::uint64_t high_bits = total >> 61;
  const int block = BlockLength();
  const int fill = buffer_.Fill;
  // Pads so the field ends a block: with 64-byte blocks and an 8-byte field, fill 10 gives pad 46
  // (10 + 46 + 8 = 64); fill 56 leaves no room, so pad 64 reaches the end of the next block (56 +
  // 64 + 8 = 128).
  const int pad =
      fill < block - field_width ? (block - field_width) - fill : (2 * block - field_width) - fill;
  // Zero-initialised, so every byte between 0x80 and the length field is zero; pad + field_width
  // is at most 2 * block, which fits 256 bytes for blocks up to 128.
  std::array<std::uint8_t, 256> tail{};
  tail[0] = 0x80;
  std::uint8_t* field = tail.data() + pad;
  // Big-endian puts the high half first, so an 8-byte field holds only low_bits; little-endian
  // writes low_bits then high_bits.
  if (big_endian) {
    if (field_width == 16) digest_detail::StoreBigEndian64(field, high_bits);
    digest_detail::StoreBigEndian64(field + field_width - 8, low_bits);
  } else {
    digest_detail::StoreLittleEndian64(field, low_bits);
    if (field_width == 16) digest_detail::StoreLittleEndian64(field + 8, high_bits);
  }
  const auto n = static_cast<std::size_t>(pad + field_width);
  // Fed like input, so the message ends exactly on a block boundary and the buffer is empty
  // afterwards.
  Feed(tail.data(), n, 0, n);
}

}  // namespace keyloom
