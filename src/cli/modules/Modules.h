#pragma once

// The parts of tarvik-cli that only some commands need, each in a module of its own that is loaded
// when a command first needs it: the toolkit's GUI part (fonts, PDF pages) and its network part.
// A command that prints a count or a row loads neither, and starts like a small C program.

#include "app/Ports.h"
#include "output/PrintDocument.h"

#include <string>

extern "C" {

// libtarvik-pdf.so: makes the application object a PDF page needs (fonts come with the GUI part;
// it lives until the program ends), and the page as A4 PDF bytes; false when it could not be made.
using TarvikPdfApplication = void (*)(int& argc, char** argv);
using TarvikPdfBytes = bool (*)(const tarvik::PrintDocument& page, std::string& bytes);

// libtarvik-http.so: a new HTTP client, with the application object its event loop needs when there
// is none yet; the caller owns the client.
using TarvikHttpClient = tarvik::app::HttpClient* (*)();
}

namespace tarvik::cli {

inline constexpr const char* PdfModule = "libtarvik-pdf.so";
inline constexpr const char* HttpModule = "libtarvik-http.so";

// The address of a function of a module, loading the module on first use. The module is looked
// for beside the program (the build tree) and in ../lib/tarvik/modules (the installed package). Throws
// std::runtime_error naming the module and the cause.
void* moduleFunction(const char* module, const char* function);

} // namespace tarvik::cli
