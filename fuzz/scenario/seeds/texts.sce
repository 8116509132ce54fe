STORYTEXT {a
bc}d}
TIPTEXT
 {x}
SCENARIONAME {{n}}
