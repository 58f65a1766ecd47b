// Baseline JPEG files through libjpeg-turbo.
// clang-format off
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "datawriter/datawriter.h"

namespace datawriter {

namespace {

// pub must stay the first member: the library only knows the jpeg_error_mgr, and OnWriterError
// casts that pointer back to the whole struct.
struct WriterError {
  jpeg_error_mgr pub;
  jmp_buf jump;
  char text[JMSG_LENGTH_MAX];
};

// The library requires that error_exit does not return. The message is formatted first, while
// cinfo still describes the error, and the jump then lands in Compress with the value 1.
void OnWriterError(j_common_ptr cinfo) {
  auto* e = reinterpret_cast<WriterError*>(cinfo->err);
  e->pub.format_message(cinfo, e->text);
  std::longjmp(e->jump, 1);
}

// Input and output of one compression. The output pointer and size live in the caller's struct,
// not in locals of Compress, whose changed values could be lost in a longjmp.
struct CompressJob {
  int width, height, components;
  J_COLOR_SPACE space;
  int quality;
  const uint8_t* pixels;
  unsigned char* out;
  unsigned long outSize;
};

// Holds no object with a destructor: the library leaves it by longjmp.
bool Compress(jpeg_compress_struct* cinfo, WriterError* err, CompressJob* job) {
  cinfo->err = jpeg_std_error(&err->pub);
  err->pub.error_exit = OnWriterError;
  err->text[0] = 0;
  // Set before jpeg_create_compress, since that call can already fail. Destroying is still valid
  // then, because JpegPicture hands in a zeroed cinfo.
  if (setjmp(err->jump)) {
    jpeg_destroy_compress(cinfo);
    return false;
  }
  jpeg_create_compress(cinfo);
  jpeg_mem_dest(cinfo, &job->out, &job->outSize);
  cinfo->image_width = static_cast<JDIMENSION>(job->width);
  cinfo->image_height = static_cast<JDIMENSION>(job->height);
  cinfo->input_components = job->components;
  cinfo->in_color_space = job->space;
  // The defaults depend on the colour space set above, and they include a quality, so the wanted
  // quality has to come after them. TRUE there keeps the tables within baseline limits.
  jpeg_set_defaults(cinfo);
  jpeg_set_quality(cinfo, job->quality, TRUE);
  jpeg_start_compress(cinfo, TRUE);
  const size_t stride = static_cast<size_t>(job->width) * static_cast<size_t>(job->components);
  while (cinfo->next_scanline < cinfo->image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(job->pixels + stride * cinfo->next_scanline);
    jpeg_write_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_compress(cinfo);
  jpeg_destroy_compress(cinfo);
  return true;
}

}  // namespace

Bytes JpegPicture(int32_t width, int32_t height, const std::vector<uint8_t>& pixels, JpegColour colour,
                  int quality) {
  if (width <= 0 || height <= 0 || width > 65500 || height > 65500)
    throw std::invalid_argument("JpegPicture: bad size");
  CompressJob job{};
  job.width = width;
  job.height = height;
  job.quality = quality;
  switch (colour) {
    case JpegColour::Rgb:
      job.components = 3;
      job.space = JCS_RGB;
      break;
    case JpegColour::Grey:
      job.components = 1;
      job.space = JCS_GRAYSCALE;
      break;
    case JpegColour::Cmyk:
      job.components = 4;
      job.space = JCS_CMYK;
      break;
  }
  // Extra pixels are accepted and ignored. A 480 x 384 Rgb picture needs 552,960 bytes.
  if (pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(job.components))
    throw std::invalid_argument("JpegPicture: too few pixels");
  job.pixels = pixels.data();
  jpeg_compress_struct cinfo{};
  WriterError err{};
  const bool ok = Compress(&cinfo, &err, &job);
  Bytes bytes;
  if (ok && job.out) bytes.assign(job.out, job.out + job.outSize);
  // The memory destination allocates with malloc and leaves the buffer to the caller, so free is
  // the matching call.
  std::free(job.out);
  if (!ok) throw std::runtime_error(std::string("JpegPicture: ") + err.text);
  return bytes;
}

}  // namespace datawriter
