// The endgame table's blocks, packed and unpacked by zstd.
#include <zstd.h>

#include <memory>
#include <new>

#include "computer/Endgame.h"

namespace ituma::computer {
namespace {

// Level 9: a quarter of the size of the symbols, at some 20 MB a second.
constexpr int kLevel = 9;

struct Compressor {
  ZSTD_CCtx* context = ZSTD_createCCtx();
  Compressor() {
    if (context == nullptr) throw std::bad_alloc();
    ZSTD_CCtx_setParameter(context, ZSTD_c_compressionLevel, kLevel);
    ZSTD_CCtx_setParameter(context, ZSTD_c_checksumFlag, 1);
    ZSTD_CCtx_setParameter(context, ZSTD_c_contentSizeFlag, 1);
    ZSTD_CCtx_setParameter(context, ZSTD_c_dictIDFlag, 0);
  }
  ~Compressor() { ZSTD_freeCCtx(context); }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;
};

// Made again where a thread could not make it (for want of memory) before.
struct Decompressor {
  ZSTD_DCtx* context = nullptr;
  ZSTD_DCtx* Get() {
    if (context == nullptr) context = ZSTD_createDCtx();
    return context;
  }
  ~Decompressor() { ZSTD_freeDCtx(context); }
  Decompressor() = default;
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;
};

thread_local Decompressor gDecompressor;

}  // namespace

std::vector<std::uint8_t> PackEndgameBlock(const std::uint8_t* bytes, std::size_t size) {
  thread_local Compressor compressor;
  std::vector<std::uint8_t> frame(ZSTD_compressBound(size));
  const std::size_t packed = ZSTD_compress2(compressor.context, frame.data(), frame.size(), bytes, size);
  if (ZSTD_isError(packed)) throw std::bad_alloc();  // zstd fails only for want of memory here
  frame.resize(packed);
  return frame;
}

bool UnpackEndgameBlock(const std::uint8_t* frame, std::size_t frameSize, std::uint8_t* out,
                        std::size_t size) {
  ZSTD_DCtx* context = gDecompressor.Get();
  if (context == nullptr) return false;
  // The frame says its size: one of any other size is not this block.
  if (ZSTD_getFrameContentSize(frame, frameSize) != size) return false;
  const std::size_t got = ZSTD_decompressDCtx(context, out, size, frame, frameSize);
  return !ZSTD_isError(got) && got == size;
}

bool CanUnpackEndgameBlocks() { return gDecompressor.Get() != nullptr; }

}  // namespace ituma::computer
