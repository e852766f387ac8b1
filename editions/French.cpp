// The French edition, V.1.6.
#include "editions/Edition.h"

namespace ituma {
namespace {

// Everything a person reads outside the game's screens, in French.
constexpr Messages kFrenchMessages{
    .help = ITUMA_NATIVE(
        R"(Usage : {1} [--window | --terminal] [--windowed] [--scale sharp|4:3]
                 [--computer north|south|both [--level {2}]]
                 [--drawing braille|lines|ascii|none]
                 [--palette standard|high-contrast] [--no-mouse]
                 [--trace FICHIER] [--record FICHIER] [--join LIEN]
        {1} --headless [--keys TOUCHES|@FICHIER] [--start-time HH:MM:SS]
                 [--screenshot FICHIER.png]
                 [--computer north|south|both [--level {2}]]
                 [--trace FICHIER] [--record FICHIER]
        {1} --help | --version

Fait jouer à ITUMA, le jeu africain de semailles, deux joueurs sur un même
clavier.

  --window            jouer dans une fenêtre (le choix par défaut quand il y a
                      un affichage graphique)
  --terminal          jouer dans ce terminal
  --windowed          ouvrir le jeu en fenêtre plutôt qu'en plein écran
                      (F11 ou Alt+Entrée bascule pendant la partie ; son
                      bouton de fermeture ou Alt+F4 termine le programme)
  --scale sharp       montrer l'image au plus grand agrandissement entier
                      (pixels carrés) plutôt qu'en 4:3 (--scale 4:3, le choix
                      par défaut)
  --drawing FAÇON     comment le terminal montre les cadres et les anneaux :
                      braille (par défaut en UTF-8), lines (des traits), ascii,
                      ou none (rien, pour un lecteur d'écran)
  --palette high-contrast  des couleurs qui se détachent du noir à 7:1 au moins
                      (--palette standard, par défaut : celles du PC)
  --no-mouse          le terminal garde la souris pour lui (pour sélectionner
                      du texte) au lieu d'en signaler les appuis au jeu
  --computer CAMP     l'ordinateur joue north (NORD), south (SUD) ou both (les
                      deux : une démonstration)
  --level N           la force de l'ordinateur, de {3} (un débutant) à {4} (le
                      plus fort, par défaut)
  --headless          jouer les touches de --keys sur une horloge virtuelle,
                      puis écrire le texte de l'écran, ses couleurs et un bilan
  --keys TOUCHES      les touches, séparées par des blancs : SPACE ENTER ESC UP
                      DOWN LEFT RIGHT HOME END PGUP PGDN INS DEL F1..F10 ou un
                      caractère ; +S attend S secondes avant la touche
                      suivante ; ~TOUCHE frappe TOUCHE d'avance ; CLICK:X,Y
                      appuie sur le pixel X,Y de l'image de 640x350 ; @FICHIER
                      lit les touches dans FICHIER
  --start-time H      l'heure virtuelle du départ (par défaut 12:00:00)
  --screenshot FICHIER  écrire l'image finale en PNG
  --trace FICHIER     écrire une ligne par appel d'affichage, de clavier,
                      d'horloge et de son
  --record FICHIER    écrire chaque touche lue, avec son moment, en un script
                      de touches que --headless --keys @FICHIER rejoue (sa
                      première ligne donne les options)
  --join LIEN         jouer dans une salle d'un serveur, l'autre joueur sur son
                      propre appareil : LIEN est le lien de la salle
                      (http://HÔTE:PORT/fr.html?room=CODE) ; l'adresse du
                      serveur seule (http://HÔTE:PORT) crée une salle et en
                      montre le lien
  --version           écrire la version
  --help              écrire cette aide

Chaque option se donne une fois au plus, et seulement là où elle a un sens :
--windowed et --scale dans la fenêtre, --drawing et --no-mouse dans le
terminal, --palette et --join dans l'une ou l'autre, --keys, --start-time et
--screenshot dans une partie sans écran. Une valeur peut aussi suivre son
option après « = » : --level=3.
)"),
    .pageHelp =
        R"(Usage : {1}.html?computer=north|south|both&level={2}&scale=sharp|4:3
        &palette=standard|high-contrast, ou ?help, ou ?version

Fait jouer à ITUMA, le jeu africain de semailles, deux joueurs sur un même
clavier.

  ?computer=CAMP      l'ordinateur joue north (NORD), south (SUD) ou both (les
                      deux : une démonstration)
  ?level=N            la force de l'ordinateur, de {3} (un débutant) à {4} (le
                      plus fort, par défaut)
  ?scale=sharp        montrer l'image au plus grand agrandissement entier
                      (pixels carrés) plutôt qu'en 4:3 (?scale=4:3, le choix
                      par défaut)
  ?palette=high-contrast  des couleurs qui se détachent du noir à 7:1 au moins
  ?version            montrer la version
  ?help               montrer cette aide

Alt+B fait lire tout l'écran à un lecteur d'écran ; ce qui change est lu à
mesure qu'il change.
)",
    .tryHelp = " (voir --help)",
    .unknownOption = "option inconnue « {1} »",
    .unexpectedArgument = "argument inattendu « {1} »",
    .givenTwice = "l'option « {1} » est donnée deux fois",
    .takesNoValue = "l'option « {1} » ne prend pas de valeur",
    .needsValue = "l'option « {1} » demande une valeur",
    .needsFileName = "l'option « {1} » demande un nom de fichier",
    .needsOption = "l'option « {1} » ne va pas sans {2}",
    .meansNothingWith = "l'option « {1} » n'a pas de sens avec {2}",
    .badValue = "valeur incorrecte pour {1} : « {2} » ; il faut {3}",
    .expectedScale = "sharp ou 4:3",
    .expectedDrawing = "braille, lines, ascii ou none",
    .expectedPalette = "standard ou high-contrast",
    .expectedTime = "une heure HH:MM:SS",
    .expectedSide = "north, south ou both",
    .expectedLevels = "un niveau de {1} à {2}",
    .expectedLink = "le lien d'une salle ou l'adresse d'un serveur",
    .windowOrTerminal = "choisissez entre --window et --terminal",
    .roomComputerBoth = "dans une salle, l'ordinateur joue north ou south, pas both",
    .headlessWith = "--headless ne va pas avec {1}",
    .noDisplayNoTerminal =
        ITUMA_NATIVE("ni affichage graphique ni terminal où jouer (essayez --headless, voir --help)"),
    .noTerminalInstead = ITUMA_NATIVE("{1}, et pas de terminal où jouer à la place"),
    .writeError = "erreur d'écriture : {1}",
    .outOfMemory = "mémoire épuisée",
    .unexpectedError = "arrêté par une erreur inattendue",
    .writeFailed = "l'écriture a échoué",
    .traceFile = "le fichier de trace",
    .recordFile = "le fichier d'enregistrement",
    .cannotWrite = "impossible d'écrire {1} « {2} » : {3}",
    .lacksItsEnd =
        "{1} « {2} » est incomplet : il n'acceptait plus rien quand un signal a mis fin à la partie",
    .lacksItsEndPlayer =
        "{1} « {2} » est incomplet : il n'acceptait plus rien quand le joueur a mis fin à la partie",
    .browserWritesNoFiles = "la version pour navigateur n'écrit aucun fichier",
    .sameAsOutput = ITUMA_NATIVE(
        "{1} « {2} » et la sortie standard sont le même fichier : chaque sortie demande le sien"),
    .sameFile = ITUMA_NATIVE("{1} et {2} désignent le même fichier « {3} » : chaque sortie demande le sien"),
    .cannotReadKeys = ITUMA_NATIVE("impossible de lire le fichier de touches {1} : {2}"),
    .keysCannotBeOpened = ITUMA_NATIVE("il ne peut pas être ouvert"),
    .keysCannotBeRead = ITUMA_NATIVE("il ne peut pas être lu"),
    .keysTooLarge = ITUMA_NATIVE(
        "le fichier de touches {1} dépasse {2} Mo, plus que les touches de n'importe quelle partie"),
    .headlessOnlyNative = "la partie sans écran n'existe que dans la version native",
    .cannotWritePicture = ITUMA_NATIVE("impossible d'écrire « {1} » : {2}"),
    .folderCannotBeWritten = ITUMA_NATIVE(
        "son dossier « {1} » n'est pas accessible en écriture ({2}), et la nouvelle image y est faite avant "
        "de remplacer l'ancienne"),
    .waitTooLong =
        ITUMA_NATIVE("l'attente {1} dépasse une semaine ({2} s), le plus long que puisse durer un +S"),
    .waitsTooLong = ITUMA_NATIVE(
        "l'attente {1} porte les attentes du script à plus de 52 semaines ({2} s), le plus qu'un script "
        "puisse attendre en tout"),
    .unknownKeyToken = ITUMA_NATIVE("nom de touche inconnu {1}"),
    .badPress = ITUMA_NATIVE("appui incorrect {1} : il faut CLICK:X,Y, un pixel de l'image de 640 x 350"),
    .pressOutside =
        ITUMA_NATIVE("l'appui {1} tombe hors de l'image de 640 x 350 (X de 0 à 639, Y de 0 à 349)"),
    .brailleNeedsUtf8 = ITUMA_NATIVE("--drawing braille demande une locale UTF-8 (essayez --drawing lines)"),
    .terminalInUse = ITUMA_NATIVE("le terminal est déjà utilisé"),
    .noTerminal = ITUMA_NATIVE("pas de terminal : l'entrée et la sortie standard doivent être un terminal"),
    .terminalModes = ITUMA_NATIVE("impossible de lire les modes du terminal : {1}"),
    .terminalCannotWake = ITUMA_NATIVE(
        "impossible de piloter ce terminal : {1} (aucun descripteur pour réveiller ses attentes)"),
    .terminalNoDescription =
        ITUMA_NATIVE("impossible de piloter ce terminal : {1} (sa description ne peut pas être lue)"),
    .terminalUnknown = ITUMA_NATIVE("impossible de piloter ce terminal (TERM={1})"),
    .terminalNoCursor = ITUMA_NATIVE("ce terminal ne sait pas placer le curseur (TERM={1})"),
    .terminalNoSignalPipe = ITUMA_NATIVE("impossible de créer un tube pour les signaux : {1}"),
    .withoutTerminal = "ce programme a été construit sans le jeu dans le terminal",
    .cannotOpenWindow = ITUMA_NATIVE("impossible d'ouvrir une fenêtre : {1}"),
    .waylandWithoutRuntime = ITUMA_NATIVE("WAYLAND_DISPLAY est défini mais pas XDG_RUNTIME_DIR"),
    .noDisplay = ITUMA_NATIVE("pas d'affichage graphique (ni DISPLAY ni WAYLAND_DISPLAY n'est défini)"),
    .noDisplayAnswers = ITUMA_NATIVE("aucun affichage graphique ne répond"),
    .noDisplayConnection = ITUMA_NATIVE("{1} (aucune connexion à l'affichage n'est possible)"),
    .cannotLoadWindow = ITUMA_NATIVE("impossible de charger le module de la fenêtre : {1}"),
    .windowNoProc = ITUMA_NATIVE(
        "le dossier du programme est inconnu sans /proc et il n'y a pas de {1} (montez /proc : mount -t proc "
        "proc /proc)"),
    .windowNoModule = ITUMA_NATIVE("pas de {1} à côté du programme ni dans {2}"),
    .windowOtherHeaders = ITUMA_NATIVE(
        "{1} a été construit avec d'autres en-têtes que le programme (version {2}, celle du programme {3}) : "
        "construisez les deux ensemble"),
    .windowNoEntry = ITUMA_NATIVE("{1} n'a pas de {2} (un module d'une autre construction ?)"),
    .unknownReason = ITUMA_NATIVE("raison inconnue"),
    .withoutWindow = "ce programme a été construit sans la fenêtre",
    .badJoin = ITUMA_NATIVE("--join incorrect « {1} » : {2}"),
    .otherEdition = ITUMA_NATIVE("le lien mène à une salle de {1}, et ce programme joue {2} (utilisez {3})"),
    .englishEdition = ITUMA_NATIVE("l'édition anglaise"),
    .frenchEdition = ITUMA_NATIVE("l'édition française"),
    .computerWhenJoining = ITUMA_NATIVE(
        "l'option « --computer » n'a pas de sens quand on rejoint une salle : celui qui l'a créée a choisi "
        "qui joue"),
    .cannotJoin = ITUMA_NATIVE("impossible de rejoindre la salle : {1}"),
    .leftTheRoom = ITUMA_NATIVE("sortie de la salle : {1}"),
    .linkForm = ITUMA_NATIVE(
        "il faut un lien de la forme http://HÔTE:PORT/fr.html?room=CODE, ou http://HÔTE:PORT (ou https://)"),
    .linkUser = ITUMA_NATIVE("le lien ne doit porter ni nom d'utilisateur ni mot de passe"),
    .linkIpv6Unclosed = ITUMA_NATIVE("l'adresse IPv6 du lien n'a pas de ] fermant"),
    .linkIpv6Wrong = ITUMA_NATIVE("l'adresse IPv6 du lien n'en est pas une"),
    .linkPortAfter = ITUMA_NATIVE("il faut :PORT après l'adresse"),
    .linkNoServer = ITUMA_NATIVE("le lien ne nomme aucun serveur (http://HÔTE:PORT)"),
    .linkPort = ITUMA_NATIVE("le port du lien n'est pas un nombre de 1 à 65535"),
    .linkNoPage = ITUMA_NATIVE("le lien ne mène à aucune page du jeu (il faut /en.html ou /fr.html)"),
    .linkCode = ITUMA_NATIVE("le code de salle du lien n'est pas de ceux que fait un serveur"),
    .serverFull = ITUMA_NATIVE("le serveur a autant de salles qu'il peut en tenir : réessayez plus tard"),
    .cannotFindServer = ITUMA_NATIVE("serveur {1} introuvable ({2})"),
    .cannotReachServer = ITUMA_NATIVE("impossible de joindre le serveur {1} ({2})"),
    .cannotNameForTls = ITUMA_NATIVE("impossible de nommer le serveur pour TLS"),
    .noSecureConnection = ITUMA_NATIVE("pas de connexion sécurisée avec {1} ({2})"),
    .keepsNoRooms = ITUMA_NATIVE("le serveur {1} ne tient pas de salles ({2})"),
    .serverClosed = ITUMA_NATIVE("le serveur a fermé la connexion"),
    .connectionLost = ITUMA_NATIVE("la connexion au serveur est perdue ({1})"),
    .noAnswerInTime = ITUMA_NATIVE("le serveur {1} n'a pas répondu à temps"),
    .roomPlaysEnglish = ITUMA_NATIVE("la salle joue l'édition anglaise"),
    .roomPlaysFrench = ITUMA_NATIVE("la salle joue l'édition française"),
    .noSuchRoom = ITUMA_NATIVE(
        "cette salle n'existe pas ici (une salle prend fin 10 minutes après le départ des deux joueurs, ou "
        "quand le serveur redémarre)"),
    .roomHasNoPlace = ITUMA_NATIVE("la salle n'a plus de place"),
    .seatTakenBack = ITUMA_NATIVE("la place a été reprise par une autre connexion"),
    .cannotStartRoom = ITUMA_NATIVE("le serveur ne peut pas ouvrir de salle maintenant"),
    .serverSays = ITUMA_NATIVE("le serveur répond : {1}"),
    .roomYouSouth = ITUMA_NATIVE("Vous jouez SUD."),
    .roomYouNorth = ITUMA_NATIVE("Vous jouez NORD."),
    .roomWatching = ITUMA_NATIVE("Vous regardez la partie."),
    .roomWaitingSouth = ITUMA_NATIVE("On attend SUD."),
    .roomWaitingNorth = ITUMA_NATIVE("On attend NORD."),
    .roomWaitingEither = ITUMA_NATIVE("On attend l’un ou l’autre joueur."),
    .roomYourTurn = ITUMA_NATIVE("À vous de jouer."),
    .roomSouthLeft = ITUMA_NATIVE("SUD est parti\u00a0; la partie l’attend."),
    .roomNorthLeft = ITUMA_NATIVE("NORD est parti\u00a0; la partie l’attend."),
    .roomSouthBack = ITUMA_NATIVE("SUD est de retour."),
    .roomNorthBack = ITUMA_NATIVE("NORD est de retour."),
};

// Each winner's frame is fitted to its text: BRAVO SUD... has 27 characters from column 27, so it
// ends at x 423 inside a right edge of 428, while the NORD message is one character longer and its
// edge lies 8 pixels further, at 436. The SUD frame therefore stays first in both arrays. The
// answer keys must agree with the letters in the prompts: O/n for yes and no, R/a for play and
// stop. Menu items and hints are padded to nine characters, counted as characters and not bytes,
// since è takes two bytes in UTF-8.
constexpr Edition kFrench{
    .programName = "ituma_fr",
    .fullScreenKeys = "F11 ou Alt+Entrée : plein écran ou fenêtre",
    .version = "V.1.6",
    .versionAt = {23, 75},
    .noticeBox = {435, 304, 583, 325},
    .versionBox = {583, 304, 639, 325},
    .notice = "(c) L.MAKOWE 1989",
    .noticeColumn = 56,
    .namePieceColumns = {60, 63, 65},
    .versionBeforeNamePieces = true,
    .labelBox = {42, 304, 188, 325},
    .label = {{{7, 'E', 11},
               {8, 'G', 15},
               {9, 'A', 12},
               {11, '-', 7},
               {13, '1', 14},
               {14, '6', 14},
               {16, 'c', 10},
               {17, 'o', 11},
               {18, 'u', 9},
               {19, 'l', 12},
               {20, 'e', 13},
               {21, 'u', 14},
               {22, 'r', 15},
               {23, 's', 3}}},
    .labelLength = 14,
    .menuItems = {"Jeu      ", "  Règles ", "      Fin"},
    .menuHint = {"    Tapez", "espace ou", "envoi!   "},

    // Each paragraph's first letter is indented: three blanks and the letter.
    .rulesHeaderColumns = {13, 22, 60},
    .rulesTitle = "REGLES DU JEU D'ITUMA (JEU AFRICAIN)",
    .rulesLines = {{
        {3, "   L", "'ITUMA se joue  à deux joueurs  sur un tableau de 12 cases  divisé en deux"},
        {4, "", "rangées de 6 (une pour chaque joueur)."},
        {5, "   A", "u départ chaque case contient 4 graines (soit 48 en tout)."},
        {6, "", ""},
        {7, "   A", " tour de rôle,  chaque joueur prend la totalité des graines contenues dans"},
        {8, "", "l'une  de ses cases  et en sème  une par case,  en parcourant  le jeu  en sens"},
        {9, "", "inverse des aiguilles d'une montre.  S'il repasse sur la case de départ, il la"},
        {10, "", "saute et ne sème pas dans celle-ci."},
        {11, "", ""},
        {12, "   A", " la fin  du coup,  si la  dernière  case semée  est située  dans la rangée"},
        {13, "", "adverse et si elle contient 2 ou 3 graines,  il les récolte;  et il recommence"},
        {14, "", "tant que la case précédente vérifie ces deux conditions."},
        {15, "", ""},
        {16, "   S", "i un joueur  ne peut plus jouer,  n'ayant plus de graine,  il gagne toutes"},
        {17, "", "celles qui restent sur le jeu (fin par famine)."},
        {18, "", ""},
        {19, "   L", "e gagnant  est celui qui a le plus de graines quand la partie est finie ou"},
        {20, "", "interrompue parce qu'il n'y a plus de prise possible."},
        {21, "   O", "n s'arrête en général dès qu'un joueur a plus de 24 graines."},
        {22, "", ""},
    }},
    .rulesLineCount = 20,
    .rulesClosing = "                                                 Frappez une touche pour jouer.",

    // No farewell page: End and stop leave the program at once.
    .farewellScreen = false,
    .farewellLines = {},
    .farewellLineCount = 0,
    .farewellClosing = "",

    .southName = "SUD",
    .northName = "NORD",
    .southNameAt = {15, 6},
    .northNameAt = {5, 73},
    .escHint = "FIN=ESC",
    .southStore = "grenier du SUD",
    .northStore = "grenier du NORD",
    .captureLabel = "PRISE",
    .southCaptureAt = {5, 5},
    .northCaptureAt = {15, 73},
    .captureEraserLength = 5,
    .southCaptureEraserAt = {5, 5},
    .northCaptureEraserAt = {15, 73},
    .southClockColumn = 4,
    .northClockColumn = 72,
    .southClockFrame = {20, 13, 67, 28},
    .northClockFrame = {564, 13, 611, 28},

    .famine = "FAMINE!",
    .southTakesAll = "SUD PREND TOUT!",
    .northTakesAll = "NORD PREND TOUT!",
    .famineQuestion = "OK? (O)",
    .famineHintSouth = "Répondez (O)ui ou envoi!",
    .famineHintNorth = "Répondez O(ui) ou envoi!",

    .turnPrefix = "A ",
    .turnSuffix = " DE JOUER...",
    .turnColumn = 32,
    .forcedBoxLine = " CASE FORCEE: ",
    .forcedLetterColumn = 46,
    .forcedQuestion = " OK? (O)",
    .forcedHint = "    Répondez (O)ui ou envoi!",
    .forcedHintAt = {23, 25},
    .freeChoiceHint = "Tapez espace ou envoi!",
    .chosenBoxLine = "  CASE JOUEE: ",
    .chosenLetterColumn = 46,
    .confirmQuestion = "OK? (O/n)",
    .confirmHint = "Répondez O(ui) ou envoi ou N(on)!",
    .confirmHintAt = {23, 25},

    .southWon = "BRAVO SUD, VOUS AVEZ GAGNE!",
    .northWon = "BRAVO NORD, VOUS AVEZ GAGNE!",
    .wonColumn = 27,
    .tie = "PARTIE NULLE",
    .tieColumn = 35,
    .playAgainQuestion = "VOULEZ-VOUS REJOUER OU ARRETER? (R/a)",
    .playAgainColumn = 23,
    .playAgainHint = "Répondez R ou envoi ou A!",
    .playAgainHintColumn = 28,
    .southNameFrame = {36, 195, 66, 209},
    .northNameFrame = {572, 55, 610, 69},
    // Each winner's message has its own width, so its own pair of frames.
    .winnerInnerFrame = {{{201, 262, 428, 282}, {201, 262, 436, 282}}},
    .winnerOuterFrame = {{{196, 258, 433, 286}, {196, 258, 441, 286}}},
    .tieInnerFrame = {265, 262, 373, 282},
    .tieOuterFrame = {260, 258, 378, 286},

    .yes = {'O', 'o'},
    .no = {'N', 'n'},
    .play = {'R', 'r'},
    .stop = {'A', 'a'},

    .blankLineLength = 40,
    .forcedBoxSecondConfirmation = true,
    .terminalTooSmall = "Agrandissez le terminal à {needed} au moins (il fait {size})",
    .roomLinkTitle = "Une salle à vous, sur le serveur",
    .roomLinkSend = "Envoyez ce lien à l'autre joueur :",
    .roomLinkKey = "Appuyez sur une touche pour voir la partie.",
    .messages = kFrenchMessages,
};

}  // namespace

// Returns the same Edition type as EnglishEdition, so code that takes a const Edition& can work
// with either language, provided it reads the fields rather than assuming the English values. Here
// farewellScreen is false and the farewell lines are empty with a count of 0, the label has 14
// characters instead of 12, and versionBeforeNamePieces and forcedBoxSecondConfirmation are both
// true where the English table has false. The reference stays valid for the whole run, because
// kFrench is a compile-time constant with static storage.
const Edition& FrenchEdition() { return kFrench; }

}  // namespace ituma
