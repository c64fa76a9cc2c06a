#pragma once
// The menu buttons that lead to the maker's pages outside the game: the video channel, the chat
// server, the photo profile, the social-network group and the store pages of the maker's other games.
// Each press hands its address to the system once and returns at once; nothing is stored and nothing
// comes back to the game. The addresses are settings of the scene.
#include "engine/core/Component.h"

#include <string>

class AbrirLinksGeral : public eng::Component {
    ENG_COMPONENT(AbrirLinksGeral, eng::Component)

    std::string linkCanalYoutube;
    std::string linkDiscord;
    std::string linkInstagramRodavia;
    std::string linkGrupoFacebook;
    // The store pages of the maker's other games.
    std::string linkJogoCorrida;
    std::string linkJogoMotos;
    std::string linkJogoCaminhoes;

    void AbrirCanalYoutube();
    void AbrirDiscord();
    void AbrirInstagramRodavia();
    void AbrirGrupoFacebook();
    void AbrirTYLink(std::string endereco);
    void AbrirJogoCorrida();
    void AbrirJogoMotos();
    void AbrirJogoCaminhoes();

    void CheckContent(std::vector<std::string>& problems) const override;
};
