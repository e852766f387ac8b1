# The English edition's page: its language, its name in the choice of
# edition, and the words of its screen's description and its keys.
set(PAGE_LANG en)
set(PAGE_NAME "English")
set(PAGE_GAME "game")
set(PAGE_SCREEN "ITUMA, the sowing game: its screen, a board of twelve pits and two players' stores, the clocks and the questions. What it says is read out as it changes; Alt+B reads the whole screen.")
set(PAGE_PAD "The keyboard of the game")
set(PAGE_ESC "ESC")
set(PAGE_SPACE "SPACE")
set(PAGE_ENTER "ENTER")
# The letters that answer the edition's questions, each a button.
set(PAGE_LETTERS y n p s)
set(PAGE_KEYS "SPACE: next box &middot; ENTER: take it &middot; the letters shown answer a question &middot; ESC: abandon the game &middot; Alt+B: the whole screen read out")
set(PAGE_ENDED "The game has ended.")
set(PAGE_AGAIN "Play again")
# The games a link starts: two players on this device, or one against the
# computer (who plays NORTH) at each of its levels, by name.
set(PAGE_GAMES "Games")
set(PAGE_TWO_PLAYERS "Two players on this device")
set(PAGE_AGAINST "Against the computer, you playing SOUTH (who begins):")
set(PAGE_LEVELS "a beginner" "a casual player" "a good player" "an expert" "the strongest")
# The link that makes a room of ituma_server, for two players on two devices.
set(PAGE_FAR "Play with someone far away")
