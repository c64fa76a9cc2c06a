/*
 * Opens web addresses taken from string fields or, in AbrirTYLink, from the caller. The kLinks
 * table pairs each of those fields with its name, and both reflect and CheckContent walk it, so a
 * row added there is at once settable and checked. The opening methods hand their address straight
 * to OpenURL and keep no state.
 */
#include "ads_links/AbrirLinksGeral.h"

#include "engine/render/Application.h"
#include "engine/render/UrlLauncher.h"

#include <array>
#include <utility>

ENG_REGISTER_COMPONENT(AbrirLinksGeral, "AbrirLinksGeral")

namespace {

// The 7 must equal the number of rows: more rows do not compile, and a larger number leaves spare
// entries of null pointers that both loops would use.
constexpr std::array<std::pair<const char*, std::string AbrirLinksGeral::*>, 7> kLinks{{
    {"linkCanalYoutube", &AbrirLinksGeral::linkCanalYoutube},
    {"linkDiscord", &AbrirLinksGeral::linkDiscord},
    {"linkInstagramRodavia", &AbrirLinksGeral::linkInstagramRodavia},
    {"linkGrupoFacebook", &AbrirLinksGeral::linkGrupoFacebook},
    {"linkJogoCorrida", &AbrirLinksGeral::linkJogoCorrida},
    {"linkJogoMotos", &AbrirLinksGeral::linkJogoMotos},
    {"linkJogoCaminhoes", &AbrirLinksGeral::linkJogoCaminhoes},
}};

}  // namespace

void AbrirLinksGeral::reflect(eng::ComponentBuilder<AbrirLinksGeral>& r) {
    for (const auto& [name, member] : kLinks) r.field(name, member);
    // The strings are separate from the C++ names, so renaming a method does not change the name
    // it is exposed under.
    r.method("AbrirCanalYoutube", &AbrirLinksGeral::AbrirCanalYoutube)
        .method("AbrirDiscord", &AbrirLinksGeral::AbrirDiscord)
        .method("AbrirInstagramRodavia", &AbrirLinksGeral::AbrirInstagramRodavia)
        .method("AbrirGrupoFacebook", &AbrirLinksGeral::AbrirGrupoFacebook)
        .method("AbrirTYLink", &AbrirLinksGeral::AbrirTYLink)
        .method("AbrirJogoCorrida", &AbrirLinksGeral::AbrirJogoCorrida)
        .method("AbrirJogoMotos", &AbrirLinksGeral::AbrirJogoMotos)
        .method("AbrirJogoCaminhoes", &AbrirLinksGeral::AbrirJogoCaminhoes);
}

void AbrirLinksGeral::AbrirCanalYoutube() { eng::Application::OpenURL(linkCanalYoutube); }
void AbrirLinksGeral::AbrirDiscord() { eng::Application::OpenURL(linkDiscord); }
void AbrirLinksGeral::AbrirInstagramRodavia() { eng::Application::OpenURL(linkInstagramRodavia); }
void AbrirLinksGeral::AbrirGrupoFacebook() { eng::Application::OpenURL(linkGrupoFacebook); }
void AbrirLinksGeral::AbrirTYLink(std::string endereco) { eng::Application::OpenURL(endereco); }
void AbrirLinksGeral::AbrirJogoCorrida() { eng::Application::OpenURL(linkJogoCorrida); }
void AbrirLinksGeral::AbrirJogoMotos() { eng::Application::OpenURL(linkJogoMotos); }
void AbrirLinksGeral::AbrirJogoCaminhoes() { eng::Application::OpenURL(linkJogoCaminhoes); }

void AbrirLinksGeral::CheckContent(std::vector<std::string>& problems) const {
    // Goes through the whole table without stopping at the first bad address, so one check reports
    // each link that needs correcting.
    for (const auto& [name, member] : kLinks)
        if (!eng::UrlLauncher::isWebAddress(this->*member))
            problems.push_back(std::string(name) + " must be an http or https address, not \"" + eng::UrlLauncher::printable(this->*member) + "\"");
}
