<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="zh_CN">
<context>
    <name>FileList</name>
    <message>
        <source>文件名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>文件路径</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>新文件名</source>
        <translation>Neuer Name</translation>
    </message>
</context>
<context>
    <name>HistoryTexts</name>
    <message>
        <source>Ctrl+Z：撤销 %1 在 %2 的改名，%3 个文件</source>
        <translation>Ctrl+Z: Umbenennung von %1 in %2 zurücknehmen, %3 Dateien</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z：重做 %1 在 %2 的改名，%3 个文件</source>
        <translation>Ctrl+Shift+Z: Umbenennung von %1 in %2 wiederholen, %3 Dateien</translation>
    </message>
    <message>
        <source>没有可撤销的改名</source>
        <translation>Nichts mehr zurückzunehmen</translation>
    </message>
    <message>
        <source>没有可重做的改名</source>
        <translation>Nichts mehr zu wiederholen</translation>
    </message>
    <message>
        <source>%1 的改名未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下</source>
        <translation>Die Umbenennung von %1 brach ab: der Verlauf enthält %2 Dateien; die letzten können darin fehlen</translation>
    </message>
    <message>
        <source>%1 的撤销未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下</source>
        <translation>Das Zurücknehmen von %1 brach ab: der Verlauf enthält %2 Dateien; die letzten können darin fehlen</translation>
    </message>
    <message>
        <source>%1 的重做未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下</source>
        <translation>Das Wiederholen von %1 brach ab: der Verlauf enthält %2 Dateien; die letzten können darin fehlen</translation>
    </message>
    <message>
        <source>改名历史缺少最近的记录（其文件被清空或 WAL 被删除），那些改名已无法再撤销</source>
        <translation>Dem Umbenennungsverlauf fehlen die neuesten Einträge (seine Datei wurde geleert oder sein WAL gelöscht): diese Umbenennungen lassen sich nicht mehr zurücknehmen</translation>
    </message>
    <message>
        <source>改名历史已损坏或不是本程序的，已另存为 %1，并新建了历史</source>
        <translation>Der Umbenennungsverlauf war beschädigt oder fremd: er liegt nun als %1 beiseite, ein neuer wurde begonnen</translation>
    </message>
    <message>
        <source>%1 个所选文件夹已被移动或替换，其中的文件未动</source>
        <translation>%1 gewählte Ordner wurden verschoben oder ersetzt; ihre Dateien blieben unberührt</translation>
    </message>
    <message>
        <source>改名历史被另一个程序锁住</source>
        <translation>der Umbenennungsverlauf ist von einem anderen Programm gesperrt</translation>
    </message>
    <message>
        <source>改名历史所在的磁盘已满</source>
        <translation>der Datenträger des Umbenennungsverlaufs ist voll</translation>
    </message>
    <message>
        <source>改名历史所在的磁盘没有回应</source>
        <translation>der Datenträger des Umbenennungsverlaufs antwortet nicht</translation>
    </message>
    <message>
        <source>改名历史写入失败</source>
        <translation>der Umbenennungsverlauf konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>%1，本次改名仅可在本窗口撤销</source>
        <translation>%1: nur dieses Fenster kann diesen Durchgang rückgängig machen</translation>
    </message>
</context>
<context>
    <name>ListEditing</name>
    <message>
        <source>添加文件</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>从列表中移除</source>
        <translation>Aus der Liste entfernen</translation>
    </message>
    <message>
        <source>添加文件…</source>
        <translation>Dateien hinzufügen…</translation>
    </message>
</context>
<context>
    <name>LogPlaceNote</name>
    <message>
        <source>本次改名记录在：%1</source>
        <translation>Diese Umbenennung wird protokolliert in: %1</translation>
    </message>
    <message>
        <source>本次改名无法记录：日志可以放的文件夹都不能用（%1）</source>
        <translation>Diese Umbenennung kann nicht protokolliert werden: kein Ordner für das Protokoll ist nutzbar (%1)</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>请选择您要查找的文件夹并单击‘确定’按钮！</source>
        <translation>Wählen Sie den zu durchsuchenden Ordner und klicken Sie auf ‘OK’!</translation>
    </message>
    <message>
        <source>批量增加前缀</source>
        <translation>Präfix davor</translation>
    </message>
    <message>
        <source>批量增加后缀</source>
        <translation>Suffix dahinter</translation>
    </message>
    <message>
        <source>批量替换内容</source>
        <translation>Text ersetzen</translation>
    </message>
    <message>
        <source>由前向后增加</source>
        <translation>Am Anfang</translation>
    </message>
    <message>
        <source>由后向前增加</source>
        <translation>Am Ende</translation>
    </message>
    <message>
        <source>以关键字分割保留前部分</source>
        <translation>Teilen, vorne behalten</translation>
    </message>
    <message>
        <source>以关键字分割保留后部分</source>
        <translation>Teilen, hinten behalten</translation>
    </message>
    <message>
        <source>保留关键字和前部分</source>
        <translation>Bis Stichwort behalten</translation>
    </message>
    <message>
        <source>保留关键字和后部分</source>
        <translation>Ab Stichwort behalten</translation>
    </message>
    <message>
        <source>Vantorel1.0      ＢＹ：Quessin</source>
        <translation>Vantorel1.0      BY: Quessin</translation>
    </message>
    <message>
        <source>文件夹地址：</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>选择目录</source>
        <translation>Wählen…</translation>
    </message>
    <message>
        <source>文件名标识：</source>
        <translation>Name hat:</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>新版本支持文件夹拖拽了哦，快来试试吧！</source>
        <translation>Neu: Dateien und Ordner hierher ziehen!</translation>
    </message>
    <message>
        <source>文件列表</source>
        <translation>Dateiliste</translation>
    </message>
    <message>
        <source>选择改名方式</source>
        <translation>Umbenennungsart</translation>
    </message>
    <message>
        <source>欲查找的文字：</source>
        <translation>Suchtext:</translation>
    </message>
    <message>
        <source>欲替换的文字：</source>
        <translation>Ersetzen mit:</translation>
    </message>
    <message>
        <source>一键Vantorel</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>欲搜索的文字：</source>
        <translation>Suchtext:</translation>
    </message>
    <message>
        <source>被分割的关键字：</source>
        <translation>Teilen bei:</translation>
    </message>
    <message>
        <source>以分割的关键字：</source>
        <translation>Stichwort:</translation>
    </message>
    <message>
        <source>欲增加的文字：</source>
        <translation>Zusatztext:</translation>
    </message>
    <message>
        <source>欲修改的文字：</source>
        <translation>Ersetzen mit:</translation>
    </message>
    <message>
        <source>增加文字的位置：</source>
        <translation>An Position:</translation>
    </message>
    <message>
        <source>按 Ctrl+Z 可撤销上一次改名</source>
        <translation>Ctrl+Z nimmt die letzte Umbenennung zurück</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>撤销中</source>
        <translation>Nehme zurück</translation>
    </message>
    <message>
        <source>等待文件系统响应…</source>
        <translation>Warte auf das Dateisystem…</translation>
    </message>
    <message>
        <source>改名进行中，尚未检查</source>
        <translation>Umbenennung läuft: noch nicht geprüft</translation>
    </message>
    <message>
        <source>文件系统没有回应，尚未检查</source>
        <translation>Das Dateisystem antwortet nicht: noch nicht geprüft</translation>
    </message>
    <message>
        <source>重做中</source>
        <translation>Wiederhole</translation>
    </message>
    <message>
        <source>改名中</source>
        <translation>Benenne um</translation>
    </message>
    <message>
        <source>未改名：%1</source>
        <translation>Nichts umbenannt: %1</translation>
    </message>
    <message>
        <source>查找中</source>
        <translation>Suche</translation>
    </message>
</context>
<context>
    <name>NewNameColumn</name>
    <message>
        <source>（未核对）</source>
        <translation>(ungeprüft) </translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation>(%1) </translation>
    </message>
</context>
<context>
    <name>OutcomeAnnouncement</name>
    <message>
        <source>已改名 %1 个，未改名 %2 个</source>
        <translation>%1 umbenannt, %2 nicht</translation>
    </message>
    <message>
        <source>已撤销 %1 个，未撤销 %2 个</source>
        <translation>%1 zurück, %2 nicht</translation>
    </message>
    <message>
        <source>%1，Ctrl+Z 撤销</source>
        <translation>%1 · Ctrl+Z: zurück</translation>
    </message>
    <message>
        <source>%1，Ctrl+Shift+Z 重做</source>
        <translation>%1 · Ctrl+Y: erneut</translation>
    </message>
    <message>
        <source>找到 %1 个文件</source>
        <translation>Gefundene Dateien: %1</translation>
    </message>
    <message>
        <source>“%1”中没有找到文件</source>
        <translation>Keine Datei in „%1“ gefunden</translation>
    </message>
    <message>
        <source>“%1”中没有找到名字含“%2”的文件</source>
        <translation>Keine Datei mit „%2“ im Namen in „%1“</translation>
    </message>
    <message>
        <source>列表中有 %1 个文件</source>
        <translation>Dateien in der Liste: %1</translation>
    </message>
</context>
<context>
    <name>RowTexts</name>
    <message>
        <source>尚未选择改名方式</source>
        <translation>noch keine Umbenennungsart gewählt</translation>
    </message>
    <message>
        <source>新路径与原路径相同</source>
        <translation>der neue Pfad ist der alte</translation>
    </message>
    <message>
        <source>目标已存在</source>
        <translation>das Ziel existiert</translation>
    </message>
    <message>
        <source>新文件名含有此文件系统不允许的字符“%1”</source>
        <translation>der neue Name enthält ein Zeichen, das dieses Dateisystem nicht erlaubt: „%1“</translation>
    </message>
    <message>
        <source>新文件名含有此文件系统不允许的字符</source>
        <translation>der neue Name enthält ein Zeichen, das dieses Dateisystem nicht erlaubt</translation>
    </message>
    <message>
        <source>新文件名是此文件系统保留的名称</source>
        <translation>der neue Name ist auf diesem Dateisystem reserviert</translation>
    </message>
    <message>
        <source>新文件名在此文件系统上不能以“.”或空格结尾</source>
        <translation>der neue Name darf auf diesem Dateisystem nicht auf „.“ oder ein Leerzeichen enden</translation>
    </message>
    <message>
        <source>新文件名对此文件系统太长</source>
        <translation>der neue Name ist für dieses Dateisystem zu lang</translation>
    </message>
    <message>
        <source>新路径的文件夹不存在</source>
        <translation>der Ordner des neuen Pfads existiert nicht</translation>
    </message>
    <message>
        <source>前面的行先占用</source>
        <translation>von einer früheren Zeile belegt</translation>
    </message>
    <message>
        <source>文件已不在原处</source>
        <translation>die Datei ist nicht mehr da</translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation>keine Berechtigung</translation>
    </message>
    <message>
        <source>名称太长</source>
        <translation>Name zu lang</translation>
    </message>
    <message>
        <source>新路径不是有效的文件名</source>
        <translation>der neue Pfad ist kein gültiger Dateiname</translation>
    </message>
    <message>
        <source>目标在另一个文件系统上</source>
        <translation>das Ziel liegt auf einem anderen Dateisystem</translation>
    </message>
    <message>
        <source>新路径经过符号链接</source>
        <translation>der neue Pfad führt über einen symbolischen Link</translation>
    </message>
    <message>
        <source>所选文件夹已被移动或替换</source>
        <translation>Der gewählte Ordner wurde verschoben oder ersetzt</translation>
    </message>
    <message>
        <source>新路径含有“.”或“..”文件夹</source>
        <translation>Der neue Pfad enthält einen Ordner „.“ oder „..“</translation>
    </message>
    <message>
        <source>已不是列出时的文件</source>
        <translation>Nicht mehr die gelistete Datei</translation>
    </message>
    <message>
        <source>系统会拒绝</source>
        <translation>das System würde ablehnen</translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <translation>der Ordner existiert nicht</translation>
    </message>
    <message>
        <source>上次改名失败：</source>
        <translation>Die letzte Umbenennung schlug fehl: </translation>
    </message>
    <message>
        <source>撤销失败：</source>
        <translation>Zurücknehmen fehlgeschlagen: </translation>
    </message>
    <message>
        <source>
文件仍在：</source>
        <translation>
Die Datei liegt noch unter: </translation>
    </message>
    <message>
        <source>
文件现在在：</source>
        <translation>
Die Datei liegt jetzt unter: </translation>
    </message>
    <message>
        <source>将改名，但文件夹部分也会改变：文件将移到另一个文件夹</source>
        <translation>Wird umbenannt, aber auch der Ordnerteil ändert sich: die Datei wandert in einen anderen Ordner</translation>
    </message>
    <message>
        <source>将改名</source>
        <translation>Wird umbenannt</translation>
    </message>
    <message>
        <source>不会改名：新路径处已有文件</source>
        <translation>Wird nicht umbenannt: am neuen Pfad liegt schon eine Datei</translation>
    </message>
    <message>
        <source>不会改名：没有权限更改所在的文件夹</source>
        <translation>Wird nicht umbenannt: keine Berechtigung, ihren Ordner zu ändern</translation>
    </message>
    <message>
        <source>不会改名：</source>
        <translation>Wird nicht umbenannt: </translation>
    </message>
    <message>
        <source>（尚未与前面的行核对）</source>
        <translation> (noch nicht mit den Zeilen darüber abgeglichen)</translation>
    </message>
    <message>
        <source>
原路径：</source>
        <translation>
Alter Pfad: </translation>
    </message>
    <message>
        <source>
新路径：</source>
        <translation>
Neuer Pfad: </translation>
    </message>
    <message>
        <source>将改名 %1 个</source>
        <translation>%1 werden umbenannt</translation>
    </message>
    <message>
        <source>；不会改名 %1 个（%2）</source>
        <translation>; %1 nicht (%2)</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>这是文件夹</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>文件或文件夹不存在</source>
        <translation>Datei oder Ordner existiert nicht</translation>
    </message>
    <message>
        <source>路径中有一部分不是文件夹</source>
        <translation>ein Teil des Pfads ist kein Ordner</translation>
    </message>
    <message>
        <source>新路径处是一个文件夹</source>
        <translation>am neuen Pfad liegt ein Ordner</translation>
    </message>
    <message>
        <source>文件或文件夹正被使用</source>
        <translation>die Datei oder der Ordner ist in Gebrauch</translation>
    </message>
    <message>
        <source>文件正被执行</source>
        <translation>die Datei wird gerade ausgeführt</translation>
    </message>
    <message>
        <source>文件系统是只读的</source>
        <translation>das Dateisystem ist schreibgeschützt</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>超出了磁盘配额</source>
        <translation>das Speicherkontingent ist überschritten</translation>
    </message>
    <message>
        <source>读写设备时出错</source>
        <translation>ein Ein-/Ausgabefehler</translation>
    </message>
    <message>
        <source>符号链接太多或成环</source>
        <translation>zu viele symbolische Links oder eine Schleife</translation>
    </message>
    <message>
        <source>不能这样改名（例如把文件夹移进它自己里面）</source>
        <translation>diese Umbenennung ist nicht möglich (etwa ein Ordner in sich selbst)</translation>
    </message>
    <message>
        <source>文件夹中的链接数已达上限</source>
        <translation>der Ordner hat zu viele Links</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>kein Speicher mehr</translation>
    </message>
    <message>
        <source>打开的文件太多</source>
        <translation>zu viele offene Dateien</translation>
    </message>
    <message>
        <source>网络文件已失效，请重新打开文件夹</source>
        <translation>die Netzwerkdatei ist veraltet; öffnen Sie den Ordner neu</translation>
    </message>
    <message>
        <source>文件所在的设备已断开</source>
        <translation>das Gerät der Datei ist getrennt</translation>
    </message>
    <message>
        <source>操作超时</source>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message>
        <source>文件系统不支持这种改名</source>
        <translation>das Dateisystem unterstützt diese Umbenennung nicht</translation>
    </message>
    <message>
        <source>操作被打断，请重试</source>
        <translation>unterbrochen; bitte erneut versuchen</translation>
    </message>
    <message>
        <source>系统错误（错误号 %1）</source>
        <translation>Systemfehler (Nummer %1)</translation>
    </message>
    <message>
        <source>新路径处已不是改名时的那个文件，未撤销</source>
        <translation>am neuen Pfad liegt jetzt eine andere Datei; nicht zurückgenommen</translation>
    </message>
    <message>
        <source>不会改名：这是文件夹。要改名其中的文件，请把文件夹输入或拖到“文件夹地址”，再按“查找”</source>
        <translation>Wird nicht umbenannt: es ist ein Ordner. Um die Dateien darin umzubenennen, den Ordner in „Ordner:“ eingeben oder ziehen, dann „Suchen“ drücken</translation>
    </message>
    <message>
        <source>文件名中没有“.”</source>
        <translation>der Name hat keinen „.“</translation>
    </message>
    <message>
        <source>主名中没有关键字</source>
        <translation>dem Stammnamen fehlt das Stichwort</translation>
    </message>
    <message>
        <source>不会改名：“%1”先改名到了同一个新路径</source>
        <translation>Wird nicht umbenannt: „%1“ belegt denselben neuen Pfad zuerst</translation>
    </message>
    <message>
        <source>主名中没有“%1”</source>
        <translation>der Stammname enthält kein „%1“</translation>
    </message>
    <message>
        <source>“%1”先占用</source>
        <translation>„%1“ belegt ihn zuerst</translation>
    </message>
</context>
</TS>
