#include "fiscal/ZuBlocoX.Compress.h"

#include "platform/rtl/Exceptions.h"

#include <zip.h>

#include <ctime>
#include <iterator>
#include <memory>
#include <sstream>

namespace fiscal {

namespace {
[[noreturn]] void Falhar(const std::string& etapa, zip_error_t* erro) {
    std::string msg = "Zip: " + etapa + (erro ? std::string(": ") + zip_error_strerror(erro) : std::string());
    throw rtl::Exception(msg);
}

struct FonteLiberada {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};
} // namespace

std::string CompactarTexto(std::string_view bytes, const std::string& nomeEntrada) {
    zip_error_t erro;
    zip_error_init(&erro);
    // The archive is written into this in-memory source, which outlives the archive.
    std::unique_ptr<zip_source_t, FonteLiberada> arquivo(zip_source_buffer_create(nullptr, 0, 0, &erro));
    if (!arquivo) Falhar("buffer", &erro);
    zip_source_keep(arquivo.get());
    zip_t* z = zip_open_from_source(arquivo.get(), ZIP_TRUNCATE, &erro);
    if (!z) {
        zip_source_free(arquivo.get()); // undo the keep: the open failed
        Falhar("open", &erro);
    }
    zip_source_t* dados = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
    zip_int64_t indice = dados ? zip_file_add(z, nomeEntrada.c_str(), dados, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
    if (indice < 0) {
        if (dados) zip_source_free(dados);
        zip_discard(z);
        Falhar("add", nullptr);
    }
    zip_set_file_compression(z, static_cast<zip_uint64_t>(indice), ZIP_CM_DEFLATE, 0);
    zip_file_set_mtime(z, static_cast<zip_uint64_t>(indice), std::time(nullptr), 0);
    if (zip_close(z) != 0) {
        zip_discard(z);
        Falhar("close", nullptr);
    }

    zip_stat_t st;
    if (zip_source_open(arquivo.get()) != 0) Falhar("read", zip_source_error(arquivo.get()));
    if (zip_source_stat(arquivo.get(), &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        zip_source_close(arquivo.get());
        Falhar("stat", zip_source_error(arquivo.get()));
    }
    std::string r(static_cast<std::size_t>(st.size), '\0');
    zip_int64_t lidos = zip_source_read(arquivo.get(), r.data(), st.size);
    zip_source_close(arquivo.get());
    if (lidos < 0 || static_cast<zip_uint64_t>(lidos) != st.size) Falhar("read", nullptr);
    return r;
}

std::string CompactarStream(std::istream& dados, const std::string& nomeEntrada) {
    dados.clear();
    dados.seekg(0);
    std::string conteudo((std::istreambuf_iterator<char>(dados)), std::istreambuf_iterator<char>());
    return CompactarTexto(conteudo, nomeEntrada);
}

bool CompactarEmStream(std::istream& dados, std::ostream& zip, const std::string& nomeEntrada) {
    std::string arquivo = CompactarStream(dados, nomeEntrada);
    zip.write(arquivo.data(), static_cast<std::streamsize>(arquivo.size()));
    return true;
}

} // namespace fiscal
