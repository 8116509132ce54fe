VOD_VER10

FUNDS 200000
MAP NewEqualFour.map
RANDOM 0

PLAYER 1 0 1 User
PLAYER 2 3 1 Rocco

VCOND 2 1 15 3
VCOND 3 2 12

UNIT 0 1 10 12 1 0 Sal
UNIT 5 0 20 20 0 1

ALLIANCE 2 1

BRIBEADVANCE 1 2 5 10000

SCENARIONAME {Harbor Town}

STORYTEXT {Two gangs
fight over the harbor.}

TIPTEXT {Buy the docks early.}

OBJECTIVETEXT {Own fifteen gambling houses.}

SUCCESSTEXT {The harbor is yours.}

FAILURETEXT {Rocco wins.}

COMMENTTEXT {}

' Harbor Town, the worked example of the scenario format

