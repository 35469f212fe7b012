#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include "Bilddekoder.h"

namespace {

// libjpeg's default error handler ends the process; this one jumps back to
// the decoder with the library's message.
struct Fehlerverwaltung {
  jpeg_error_mgr basis;
  std::jmp_buf ruecksprung;
  char text[JMSG_LENGTH_MAX];
};

void FehlerAbbruch(j_common_ptr cinfo) {
  auto* verwaltung = reinterpret_cast<Fehlerverwaltung*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, verwaltung->text);
  std::longjmp(verwaltung->ruecksprung, 1);
}

// Warnings are not printed. Data that ends before the picture does is an
// error: otherwise a few bytes claiming a huge picture would be decoded in
// full from invented data.
void Warnung(j_common_ptr cinfo, int stufe) {
  if (stufe < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) FehlerAbbruch(cinfo);
}
void KeineAusgabe(j_common_ptr) {}

// Everything that must survive the longjmp lives outside the frame that
// calls setjmp.
Status Dekodieren(jpeg_decompress_struct& cinfo, Fehlerverwaltung& verwaltung,
                  const unsigned char* daten, std::size_t groesse, Bild& bild) {
  if (setjmp(verwaltung.ruecksprung)) return FehlerMit(Fehlerart::Beschaedigt, verwaltung.text);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, daten, static_cast<unsigned long>(groesse));
  jpeg_read_header(&cinfo, TRUE);
  if (Status passt = BildgroessePruefen(cinfo.image_width, cinfo.image_height); !passt) return passt;
  cinfo.out_color_space = JCS_RGB;
  // Progressive pictures keep all coefficients; bound what that may take.
  cinfo.mem->max_memory_to_use = 512L * 1024 * 1024;
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_components != 3) return FehlerMit(Fehlerart::Beschaedigt, "unsupported JPEG colour layout");
  // Grows with the rows actually decoded, not with what the header claims.
  const std::size_t zeile = std::size_t(cinfo.output_width) * 3;
  while (cinfo.output_scanline < cinfo.output_height) {
    const std::size_t start = bild.RGB.size();
    bild.RGB.resize(start + zeile);
    JSAMPROW ziel = bild.RGB.data() + start;
    if (jpeg_read_scanlines(&cinfo, &ziel, 1) != 1)
      return FehlerMit(Fehlerart::Beschaedigt, "the picture data ends early");
  }
  bild.Breite = int(cinfo.output_width);
  bild.Hoehe = int(cinfo.output_height);
  jpeg_finish_decompress(&cinfo);
  return {};
}

}  // namespace

Ergebnis<Bild> JpegDekodieren(const unsigned char* daten, std::size_t groesse) {
  if (groesse == 0) return FehlerMit(Fehlerart::Beschaedigt, "empty file");
  jpeg_decompress_struct cinfo;
  Fehlerverwaltung verwaltung;
  std::memset(&cinfo, 0, sizeof cinfo);
  verwaltung.text[0] = '\0';
  cinfo.err = jpeg_std_error(&verwaltung.basis);
  verwaltung.basis.error_exit = FehlerAbbruch;
  verwaltung.basis.emit_message = Warnung;
  verwaltung.basis.output_message = KeineAusgabe;
  Bild bild;
  const Status gut = Dekodieren(cinfo, verwaltung, daten, groesse, bild);
  jpeg_destroy_decompress(&cinfo);
  if (!gut) return gut.Problem();
  return bild;
}
