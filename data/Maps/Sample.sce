VOD_VER10

FUNDS 250000
MAP NewEqualFour.map
RANDOM 0

PLAYER 1 0 1 Vinnie Corvasso
PLAYER 2 4 1 Rocco Bruno
PLAYER 3 2 1 The Delgado Brothers
PLAYER 4 6 1 Mad Dog Malone

VCOND 1 1 1000000
VCOND 2 1 10 3
VCOND 3 1 12
VCOND 8 2 40 40 56 56 6 5
VCOND 5 3 30 1

UNIT 12 1 17 15 0 1 Vinnie
UNIT 1 1 16 17 1 0 Joey Knuckles
UNIT 0 1 18 17 1 0
UNIT 7 1 13 13 1 0 Sal the Collector
UNIT 12 2 50 15 0 1 Rocco
UNIT 2 2 47 17 1 0
UNIT 12 3 50 48 0 1
UNIT 5 3 46 46 1 0
UNIT 12 4 17 48 0 1
UNIT 3 4 13 50 1 0 Sparky
UNIT 9 0 32 32 0 1 The Stranger

ALLIANCE 3 2

BRIBEADVANCE 1 4 10 25000
BRIBEADVANCE 2 3 5 50000

SCENARIONAME {Four Corners}

STORYTEXT {Four families hold the four corners of a city too small for all of them.
The police are for sale, the docks are idle, and the speakeasies are thirsty.}

TIPTEXT {Start with extortion near your headquarters and buy the police early.}

OBJECTIVETEXT {Make a million, build up the gambling trade, and keep your Godfather alive.}

SUCCESSTEXT {The whole city answers to the Corvasso family now.}

FAILURETEXT {Your empire is carved up among your rivals.}

COMMENTTEXT {Sample scenario for NewEqualFour.map, shipped with the editor.}

' Written by RU_Ridudo 2.0.20 - Corvasso scenario editor

