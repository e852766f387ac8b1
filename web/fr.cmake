# The French edition's page: its language, its name in the choice of
# edition, and the words of its screen's description and its keys.
set(PAGE_LANG fr)
set(PAGE_NAME "Français")
set(PAGE_GAME "jeu")
set(PAGE_SCREEN "ITUMA, le jeu de semailles : son écran, un plateau de douze cases et les réserves des deux joueurs, les pendules et les questions. Ce qu'il dit est lu à mesure qu'il change ; Alt+B lit tout l'écran.")
set(PAGE_PAD "Le clavier du jeu")
set(PAGE_ESC "Échap")
set(PAGE_SPACE "Espace")
set(PAGE_ENTER "Entrée")
# The letters that answer the edition's questions, each a button.
set(PAGE_LETTERS o n r a)
set(PAGE_KEYS "Espace&nbsp;: case suivante &middot; Entrée&nbsp;: la prendre &middot; les lettres indiquées répondent aux questions &middot; Échap&nbsp;: abandonner la partie &middot; Alt+B&nbsp;: tout l'écran lu")
set(PAGE_ENDED "Le jeu est terminé.")
set(PAGE_AGAIN "Rejouer")
# The games a link starts: two players on this device, or one against the
# computer (who plays NORTH) at each of its levels, by name.
set(PAGE_GAMES "Parties")
set(PAGE_TWO_PLAYERS "Deux joueurs sur cet appareil")
set(PAGE_AGAINST "Contre l'ordinateur, vous jouez SUD (qui commence)&nbsp;:")
set(PAGE_LEVELS "un débutant" "un joueur du dimanche" "un bon joueur" "un expert" "le plus fort")
# The link that makes a room of ituma_server, for two players on two devices.
set(PAGE_FAR "Jouer avec quelqu’un au loin")
